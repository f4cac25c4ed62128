#include "content/JsonNode.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace content {

namespace {

std::string Quoted(std::string_view text) {
  constexpr std::size_t kLongest = 40;
  std::string shown(text.substr(0, kLongest));
  if (text.size() > kLongest) shown += "...";
  return "\"" + shown + "\"";
}

}  // namespace

std::string EscapePointerToken(std::string_view key) {
  std::string token;
  for (char c : key) {
    if (c == '~') {
      token += "~0";
    } else if (c == '/') {
      token += "~1";
    } else {
      token += c;
    }
  }
  return token;
}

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
  for (const auto& [key, value] : value_->items()) {
    bool known = false;
    for (std::string_view name : allowed) known = known || name == key;
    if (known) continue;
    std::string names;
    for (std::string_view name : allowed) names += (names.empty() ? "" : ", ") + std::string(name);
    Child(key).Error("unknown key " + Quoted(key) + (names.empty() ? "" : "; expected one of " + names));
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
    if (number == std::floor(number) && std::abs(number) <= std::numeric_limits<int>::max()) {
      return static_cast<int>(number);
    }
  }
  if (value_->is_number() && !value_->is_number_float()) {
    Error("the whole number " + value_->dump() + " is out of range");
  } else {
    Error("expected a whole number, got " + Describe());
  }
  return std::nullopt;
}

std::optional<float> JsonNode::AsFloat() const {
  if (value_->is_number()) {
    const double number = value_->get<double>();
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
  if (value_->is_object()) Error("missing key " + Quoted(key));
  return std::nullopt;
}

std::string JsonNode::Describe() const {
  switch (value_->type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return value_->get<bool>() ? "true" : "false";
    case Json::value_t::string: return "the string " + Quoted(value_->get<std::string>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "the number " + value_->dump();
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "a value of another kind";
  }
}

}  // namespace content
