#pragma once

#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "content/StageError.h"

namespace content {

using Json = nlohmann::json;

// A value of a stage file with its JSON pointer and the file's error list:
// every reader reports where it stands without carrying the path itself.
// The readers report a problem and return nothing; callers skip what they
// could not read and go on.
class JsonNode {
 public:
  JsonNode(const Json& value, std::string pointer, ErrorList& errors)
      : value_(&value), pointer_(std::move(pointer)), errors_(&errors) {}

  const Json& Value() const { return *value_; }
  const std::string& Pointer() const { return pointer_; }
  ErrorList& Errors() const { return *errors_; }
  void Error(std::string message) const { errors_->Add(pointer_, std::move(message)); }

  bool IsObject() const { return value_->is_object(); }
  bool IsArray() const { return value_->is_array(); }
  bool IsNull() const { return value_->is_null(); }
  bool Has(std::string_view key) const { return value_->is_object() && value_->contains(key); }
  // Only for keys that Has() or arrays' in-range indices.
  JsonNode Child(std::string_view key) const;
  JsonNode At(std::size_t index) const;
  std::size_t Size() const { return value_->size(); }

  // An object whose keys are all among `allowed`; every other key is
  // reported. False (reported) when it is not an object.
  bool ExpectObject(std::initializer_list<std::string_view> allowed) const;
  // An object, any keys.
  bool ExpectAnyObject() const;
  bool ExpectArray() const;

  // This value as a type; reported when it is another.
  std::optional<bool> AsBool() const;
  std::optional<int> AsInt() const;
  std::optional<float> AsFloat() const;  // finite numbers only
  std::optional<std::string> AsString() const;

  // The member `key` when present (reported when of the wrong type), else
  // the fallback.
  bool BoolOr(std::string_view key, bool fallback) const;
  int IntOr(std::string_view key, int fallback) const;
  float FloatOr(std::string_view key, float fallback) const;
  std::string StringOr(std::string_view key, std::string fallback) const;
  // The member `key`, reported when missing.
  std::optional<JsonNode> Required(std::string_view key) const;

  // "a number", "the string \"fast\"", ... for messages.
  std::string Describe() const;

 private:
  const Json* value_;
  std::string pointer_;
  ErrorList* errors_;
};

// A key as a JSON pointer token ("a/b" -> "a~1b"), control characters
// shown as \uXXXX.
std::string EscapePointerToken(std::string_view key);
// Text from the file for a message: in quotes, cut short when long (never
// inside a character), control characters shown as \uXXXX.
std::string Quote(std::string_view text);

}  // namespace content
