#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "content/JsonNode.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace content::values {

// Readers of the small values asset and settings definitions are made of.
// Each reports at the node's pointer and returns nothing on a problem.

std::optional<engine::Vector2> ReadVector2(const JsonNode& node);
std::optional<engine::Vector3> ReadVector3(const JsonNode& node);
std::optional<engine::Vector4> ReadVector4(const JsonNode& node);
// Each part in [minimum, maximum]; one outside is reported as `what`'s.
std::optional<engine::Vector3> ReadVector3Within(const JsonNode& node, std::string_view what, float minimum,
                                                 float maximum);
// [r, g, b] or [r, g, b, a], each in [0, 1]; alpha defaults to 1.
std::optional<engine::Color> ReadColor(const JsonNode& node);

// The member `key` when present, else the fallback; a value out of range is
// reported at the member and gives the fallback.
float PositiveOr(const JsonNode& definition, std::string_view key, float fallback);
float FloatInRangeOr(const JsonNode& definition, std::string_view key, float fallback, float minimum, float maximum);
int IntInRangeOr(const JsonNode& definition, std::string_view key, int fallback, int minimum, int maximum);
engine::Vector2 Vector2Or(const JsonNode& definition, std::string_view key, const engine::Vector2& fallback);
engine::Vector3 Vector3Or(const JsonNode& definition, std::string_view key, const engine::Vector3& fallback);
engine::Color ColorOr(const JsonNode& definition, std::string_view key, const engine::Color& fallback);

template <class Value>
struct Choice {
  std::string_view name;
  Value value;
};

// One of a few names; an unknown one is reported with the valid names.
template <class Value>
std::optional<Value> ReadChoice(const JsonNode& node, std::string_view what,
                                std::initializer_list<Choice<Value>> choices) {
  const std::optional<std::string> name = node.AsString();
  if (!name) return std::nullopt;
  std::string names;
  for (const Choice<Value>& choice : choices) {
    if (choice.name == *name) return choice.value;
    names += (names.empty() ? "" : ", ") + std::string(choice.name);
  }
  node.Error("unknown " + std::string(what) + " \"" + *name + "\"; expected one of " + names);
  return std::nullopt;
}

template <class Value>
Value ChoiceOr(const JsonNode& definition, std::string_view key, std::string_view what, Value fallback,
               std::initializer_list<Choice<Value>> choices) {
  if (!definition.Has(key)) return fallback;
  return ReadChoice(definition.Child(key), what, choices).value_or(fallback);
}

// Calls visit(name, node) for each member of the object member `key`, when
// there is one.
template <class Visit>
void ForEachMember(const JsonNode& owner, std::string_view key, Visit visit) {
  if (!owner.Has(key)) return;
  const JsonNode members = owner.Child(key);
  if (!members.ExpectAnyObject()) return;
  for (const auto& [name, value] : members.Value().items()) visit(name, members.Child(name));
}

// Counts the problems a reader adds, so a definition with any is left out.
class ProblemCount {
 public:
  explicit ProblemCount(const JsonNode& node) : errors_(&node.Errors()), before_(errors_->All().size()) {}
  bool Clean() const { return errors_->All().size() == before_; }

 private:
  const ErrorList* errors_;
  std::size_t before_;
};

}  // namespace content::values
