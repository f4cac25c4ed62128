/*
 * Keeps typed settings in a sorted map that is filled from storage on construction and written
 * back as one JSON object. Each entry pairs the parsed value with the text it was read from, so
 * Text() can repeat untouched entries and format only those that were set. Setters and deletions
 * go through MarkChanged(), whose dirty flag and revision decide whether Save() does any work. A
 * failed load leaves the map empty and records whether the store must be left alone or its text
 * set aside first.
 */
#include "engine/core/Preferences.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/PreferencesText.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Value = std::variant<float, int, std::string>;

// The std::cmp functions compare by numeric value whatever the signedness, so 3000000000 gives
// nullopt instead of wrapping to a negative int.
template <typename Integer>
std::optional<int> ToInt(Integer value) {
  if (std::cmp_less(value, std::numeric_limits<int>::min()) ||
      std::cmp_greater(value, std::numeric_limits<int>::max())) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

std::optional<float> ToFloat(double value) {
  // The range check comes before the cast: 1e39 is a valid double but too large for a float.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
    return std::nullopt;
  }
  return static_cast<float>(value);
}

// JSON keeps integers and fractions apart ("3" vs "3.0"), which is what
// tells an int preference from a float one.
std::optional<Value> FromJson(const Json& json) {
  std::optional<Value> value;
  if (json.is_string()) {
    value = json.get<std::string>();
  } else if (json.is_number_unsigned()) {
    if (const auto number = ToInt(json.get<std::uint64_t>())) value = *number;
  } else if (json.is_number_integer()) {
    if (const auto number = ToInt(json.get<std::int64_t>())) value = *number;
  } else if (json.is_number_float()) {
    if (const auto number = ToFloat(json.get<double>())) value = *number;
  }
  return value;
}

// -0 and 0 are two values here, since their texts differ.
bool SameValue(const Value& a, const Value& b) {
  const float* x = std::get_if<float>(&a);
  const float* y = std::get_if<float>(&b);
  if (x != nullptr && y != nullptr) return *x == *y && std::signbit(*x) == std::signbit(*y);
  return a == b;
}

// A float widened to double prints in the shortest form that reads back to
// the same double, so the float round-trips exactly. Bad UTF-8 is replaced
// rather than failing: a mangled string beats lost settings.
std::string ToJsonText(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string ToJsonText(const Value& value) {
  return std::visit([](const auto& held) { return ToJsonText(Json(held)); }, value);
}

}  // namespace

Preferences::Preferences(PreferencesStorage& storage, Log* log) : storage_(storage), log_(log) { Load(); }

template <typename T>
const T* Preferences::Find(std::string_view key) const {
  const auto found = entries_.find(key);
  // A missing key, an entry that was not understood and, through get_if, a value of another type
  // all end as nullptr, which the getters turn into the fallback.
  if (found == entries_.end() || !found->second.value) return nullptr;
  return std::get_if<T>(&*found->second.value);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  const float* value = Find<float>(key);
  return value ? *value : fallback;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  const int* value = Find<int>(key);
  return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string fallback) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : fallback;
}

void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

void Preferences::Set(std::string_view key, Value value) {
  const auto found = entries_.find(key);
  if (found == entries_.end()) {
    entries_.emplace(std::string(key), Entry{std::move(value), {}});
  } else if (!found->second.value || !SameValue(*found->second.value, value)) {
    found->second = Entry{std::move(value), {}};
  } else {
    return;
  }
  MarkChanged();
}

bool Preferences::HasKey(std::string_view key) const {
  const auto found = entries_.find(key);
  return found != entries_.end() && found->second.value;
}

void Preferences::DeleteKey(std::string_view key) {
  const auto found = entries_.find(key);
  if (found != entries_.end()) {
    entries_.erase(found);
    MarkChanged();
  }
}

void Preferences::DeleteAll() {
  if (!entries_.empty()) {
    entries_.clear();
    MarkChanged();
  }
}

// The flag and the counter must move together: both revisions start at 0, so the first change
// makes them differ and lets Save() try.
void Preferences::MarkChanged() {
  dirty_ = true;
  ++revision_;
}

bool Preferences::Save() {
  if (!dirty_) {
    return true;
  }
  // If revision 5 was refused, further calls fail here without touching the storage until a change
  // makes it 6.
  if (unreadable_ || refusedRevision_ == revision_) {
    return false;
  }
  if (!Store()) {
    refusedRevision_ = revision_;
    if (!warnedRefusal_) {
      warnedRefusal_ = true;
      Warn("preferences could not be saved (" + storage_.LastFailure() + "); changes are kept for this run only");
    }
    return false;
  }
  dirty_ = false;
  return true;
}

bool Preferences::Store() {
  if (corruptText_) {
    // Setting aside comes before writing, since the write replaces the only stored copy. If it
    // fails, the text is kept for the next attempt; once it succeeds, a failed write does not
    // repeat it.
    if (!storage_.SetAside(*corruptText_)) return false;
    corruptText_.reset();
  }
  return storage_.Write(Text());
}

std::string Preferences::Text() const {
  if (entries_.empty()) return "{}\n";
  std::string text = "{";
  const char* separator = "\n  ";
  for (const auto& [key, entry] : entries_) {
    text += separator + ToJsonText(Json(key)) + ": ";
    // Empty saved text means the entry came from Set(), so it holds a value; JSON read from
    // storage is never empty, as even an empty string has its quotes.
    text += entry.savedText.empty() ? ToJsonText(*entry.value) : entry.savedText;
    separator = ",\n  ";
  }
  return text + "\n}\n";
}

void Preferences::Load() {
  const std::optional<std::string> text = storage_.Read();
  if (!text) {
    unreadable_ = true;
    Warn("saved preferences could not be read (" + storage_.LastFailure() +
         "); starting from defaults, changes are kept for this run only");
    return;
  }
  LoadEntries(*text);
}

void Preferences::LoadEntries(const std::string& text) {
  SavedObject saved = SplitSavedObject(text);
  if (!saved.problem.empty()) {
    // The store is not marked dirty, so the corrupt text stays in place until a setting changes.
    corruptText_ = text;
    Warn("saved preferences are corrupt (" + saved.problem +
         "); starting from defaults, the old text is set aside at the next save");
    return;
  }
  for (SavedEntry& item : saved.entries) {
    // Parsing a value again cannot fail, as the whole text was already accepted. The braces
    // evaluate left to right, so the text is parsed before it is moved away.
    entries_.insert_or_assign(std::move(item.key),
                              Entry{FromJson(Json::parse(item.valueText)), std::move(item.valueText)});
  }
  // Collected from the finished map, so a key given twice is reported only if its later value was
  // not understood.
  std::string notUnderstood;
  for (const auto& [key, entry] : entries_) {
    if (!entry.value) notUnderstood += (notUnderstood.empty() ? "" : ", ") + key;
  }
  if (!notUnderstood.empty()) {
    Warn("saved preferences of an unexpected type or range, kept as they were: " + notUnderstood);
  }
}

void Preferences::Warn(std::string_view text) const {
  if (log_) {
    log_->Warning(storage_.Location() + ": " + std::string(text));
  }
}

}  // namespace engine
