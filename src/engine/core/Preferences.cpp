#include "engine/core/Preferences.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace engine {
namespace {

using Json = nlohmann::json;
using Value = std::variant<float, int, std::string>;

template <typename Integer>
std::optional<int> ToInt(Integer value) {
  if (std::cmp_less(value, std::numeric_limits<int>::min()) ||
      std::cmp_greater(value, std::numeric_limits<int>::max())) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

std::optional<float> ToFloat(double value) {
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

Json ToJson(const Value& value) {
  // A float widened to double prints in the shortest form that reads back
  // to the same double, so the float round-trips exactly.
  return std::visit([](const auto& held) { return Json(held); }, value);
}

}  // namespace

Preferences::Preferences(PreferencesStorage& storage, Log* log) : storage_(storage), log_(log) { Load(); }

template <typename T>
const T* Preferences::Find(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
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
  const auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (found->second != value) {
    found->second = std::move(value);
  } else {
    return;
  }
  MarkChanged();
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found != values_.end()) {
    values_.erase(found);
    MarkChanged();
  }
}

void Preferences::DeleteAll() {
  if (!values_.empty()) {
    values_.clear();
    MarkChanged();
  }
}

void Preferences::MarkChanged() {
  dirty_ = true;
  ++revision_;
}

bool Preferences::Save() {
  if (!dirty_) {
    return true;
  }
  if (refusedRevision_ == revision_) {
    return false;
  }
  Json object = Json::object();
  for (const auto& [key, value] : values_) {
    object[key] = ToJson(value);
  }
  // Replace bad UTF-8 rather than fail: a mangled string beats lost settings.
  const std::string text = object.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  if (!storage_.Write(text)) {
    refusedRevision_ = revision_;
    if (!warnedRefusal_) {
      warnedRefusal_ = true;
      Warn("preferences could not be saved; changes are kept for this run only");
    }
    return false;
  }
  dirty_ = false;
  return true;
}

void Preferences::Load() {
  const std::optional<std::string> text = storage_.Read();
  if (!text) {
    Warn("no saved preferences could be read; starting from defaults");
    return;
  }
  const Json parsed = Json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Warn("saved preferences are corrupt; starting from defaults");
    return;
  }
  std::string skipped;
  for (const auto& item : parsed.items()) {
    if (auto value = FromJson(item.value())) {
      values_.emplace(item.key(), std::move(*value));
    } else {
      skipped += skipped.empty() ? item.key() : ", " + item.key();
    }
  }
  if (!skipped.empty()) {
    Warn("saved preferences skipped, unexpected type or range: " + skipped);
  }
}

void Preferences::Warn(std::string_view text) const {
  if (log_) {
    log_->Warning(text);
  }
}

}  // namespace engine
