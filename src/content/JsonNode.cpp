/*
 * Turns JSON values into typed C++ values and reports whatever does not fit at the value's JSON
 * pointer. Child and At walk down the tree, lengthening the pointer and handing on the same error
 * list, so problems from different depths end up together. The Expect and As methods test the kind
 * first and word their complaint with Describe, which passes author text through Quote. Callers
 * then get false, nothing or a fallback and can go on to find further problems.
 */
#include "content/JsonNode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace content {

namespace {

// Controls (C0, DEL, and C1 as UTF-8) as \uXXXX: author text reaches a
// terminal, which would act on them.
std::string EscapeControls(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned code = static_cast<unsigned char>(text[i]);
    const bool c1 = code == 0xc2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xe0) == 0x80;
    if (c1) code = static_cast<unsigned char>(text[++i]);
    if (code >= 0x20 && code != 0x7f && !c1) {
      shown += text[i];
      continue;
    }
    shown += "\\u00";
    shown += kDigits[code >> 4];
    shown += kDigits[code & 0xf];
  }
  return shown;
}

}  // namespace

std::string Quote(std::string_view text) {
  constexpr std::size_t kLongest = 40;
  // The limit counts bytes, not characters. If a three-byte character starts at byte 39, byte 40
  // is a continuation byte, so end moves back to 39 and the whole character is dropped.
  std::size_t end = std::min(text.size(), kLongest);
  // Back up to the start of a UTF-8 sequence so the cut leaves valid text.
  while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  std::string shown(text.substr(0, end));
  if (end < text.size()) shown += "...";
  // Escaping follows the cut, so an escape is never split; the result may therefore be longer than
  // the limit.
  return "\"" + EscapeControls(shown) + "\"";
}

std::string EscapePointerToken(std::string_view key) {
  std::string token;
  // Each character is escaped once in a single pass, so the '~' written for a '/' is not escaped
  // again: "a~/b" becomes "a~0~1b".
  for (char c : key) {
    if (c == '~') {
      token += "~0";
    } else if (c == '/') {
      token += "~1";
    } else {
      token += c;
    }
  }
  return EscapeControls(token);
}

// at() throws when the key is missing, hence the need for Has() first. The new node points into
// the same JSON document, which must outlive it.
JsonNode JsonNode::Child(std::string_view key) const {
  return JsonNode(value_->at(std::string(key)), pointer_ + "/" + EscapePointerToken(key), *errors_);
}

JsonNode JsonNode::At(std::size_t index) const {
  return JsonNode(value_->at(index), pointer_ + "/" + std::to_string(index), *errors_);
}

bool JsonNode::ExpectAnyObject() const {
  if (value_->is_object()) return true;
  Error("expected an object, got " + Describe());
  return false;
}

bool JsonNode::ExpectObject(std::initializer_list<std::string_view> allowed) const {
  if (!ExpectAnyObject()) return false;
  // Unknown keys are reported at their own pointer but do not make the result false, so the caller
  // still reads the keys it knows.
  for (const auto& [key, value] : value_->items()) {
    bool known = false;
    for (std::string_view name : allowed) known = known || name == key;
    if (known) continue;
    std::string names;
    for (std::string_view name : allowed) names += (names.empty() ? "" : ", ") + std::string(name);
    Child(key).Error("unknown key " + Quote(key) + (names.empty() ? "" : "; expected one of " + names));
  }
  return true;
}

bool JsonNode::ExpectArray() const {
  if (value_->is_array()) return true;
  Error("expected a list, got " + Describe());
  return false;
}

std::optional<bool> JsonNode::AsBool() const {
  if (value_->is_boolean()) return value_->get<bool>();
  Error("expected true or false, got " + Describe());
  return std::nullopt;
}

std::optional<int> JsonNode::AsInt() const {
  // Unsigned has to be tested first, because is_number_integer() is true for unsigned values too,
  // and reading 18446744073709551615 as int64 would turn it into -1. A value too large for int
  // falls through to the range message below.
  if (value_->is_number_unsigned()) {
    const auto number = value_->get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(number);
  } else if (value_->is_number_integer()) {
    const auto number = value_->get<std::int64_t>();
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
      return static_cast<int>(number);
    }
  } else if (value_->is_number_float()) {
    // 3.0 is a whole number; 3.5 is not.
    const double number = value_->get<double>();
    // The range is tested before the cast, since converting a double that does not fit in an int
    // is undefined behaviour.
    if (number == std::floor(number) && std::abs(number) <= std::numeric_limits<int>::max()) {
      return static_cast<int>(number);
    }
  }
  // 3e9 is whole too, only too big.
  const bool whole =
      value_->is_number() && (!value_->is_number_float() || value_->get<double>() == std::floor(value_->get<double>()));
  if (whole) {
    Error("the number " + value_->dump() + " is out of range; whole numbers go from " +
          std::to_string(std::numeric_limits<int>::min()) + " to " + std::to_string(std::numeric_limits<int>::max()));
  } else {
    Error("expected a whole number, got " + Describe());
  }
  return std::nullopt;
}

std::optional<float> JsonNode::AsFloat() const {
  if (value_->is_number()) {
    const double number = value_->get<double>();
    // Tested as a double, before narrowing: 1e39 is finite here but beyond the largest float, so
    // it is reported instead of being converted.
    if (std::isfinite(number) && std::abs(number) <= std::numeric_limits<float>::max()) {
      return static_cast<float>(number);
    }
    Error("the number " + value_->dump() + " is out of range");
    return std::nullopt;
  }
  Error("expected a number, got " + Describe());
  return std::nullopt;
}

std::optional<std::string> JsonNode::AsString() const {
  if (value_->is_string()) return value_->get<std::string>();
  Error("expected a string, got " + Describe());
  return std::nullopt;
}

bool JsonNode::BoolOr(std::string_view key, bool fallback) const {
  // Only an absent key is silent. An explicit null counts as present, so AsBool reports it and the
  // fallback is used; the other Or methods work the same way.
  if (!Has(key)) return fallback;
  return Child(key).AsBool().value_or(fallback);
}

int JsonNode::IntOr(std::string_view key, int fallback) const {
  if (!Has(key)) return fallback;
  return Child(key).AsInt().value_or(fallback);
}

float JsonNode::FloatOr(std::string_view key, float fallback) const {
  if (!Has(key)) return fallback;
  return Child(key).AsFloat().value_or(fallback);
}

std::string JsonNode::StringOr(std::string_view key, std::string fallback) const {
  if (!Has(key)) return fallback;
  return Child(key).AsString().value_or(std::move(fallback));
}

std::optional<JsonNode> JsonNode::Required(std::string_view key) const {
  if (Has(key)) return Child(key);
  // On a value that is not an object this returns nothing without a report, so callers check the
  // kind first with one of the Expect methods, which reports it.
  if (value_->is_object()) Error("missing key " + Quote(key));
  return std::nullopt;
}

std::string JsonNode::Describe() const {
  switch (value_->type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return value_->get<bool>() ? "true" : "false";
    case Json::value_t::string: return "the string " + Quote(value_->get<std::string>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "the number " + value_->dump();
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    // Covers the library's remaining kinds, such as binary, which JSON text does not produce.
    default: return "a value of another kind";
  }
}

}  // namespace content
