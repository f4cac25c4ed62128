/*
 * Reads the small values of a definition (vectors, colours, bounded numbers) from JSON nodes and
 * reports what is wrong at the node concerned. The list readers share one step that checks length
 * and entries before a value is built, and some add a range check. The readers with a fallback
 * return a usable value even after a problem, so a caller learns of it from the error list, as
 * ProblemCount does, and not from the result.
 */
#include "content/assets/AssetValues.h"

#include <vector>

#include "engine/animation/AnimatorControllerValidation.h"

namespace content::values {

namespace {

// A list of `least` to `most` numbers.
std::optional<std::vector<float>> ReadNumbers(const JsonNode& node, std::size_t least, std::size_t most) {
  // The "or" form suits a range of two lengths: 3 and 3 give "3 numbers", 3 and 4 give "3 or 4
  // numbers".
  const std::string wanted = least == most ? std::to_string(least) + " numbers"
                                           : std::to_string(least) + " or " + std::to_string(most) + " numbers";
  if (!node.IsArray() || node.Size() < least || node.Size() > most) {
    node.Error("expected a list of " + wanted + ", got " +
               (node.IsArray() ? "a list of " + std::to_string(node.Size()) : node.Describe()));
    return std::nullopt;
  }
  std::vector<float> numbers;
  bool clean = true;
  for (std::size_t i = 0; i < node.Size(); ++i) {
    // AsFloat runs for every entry, even after one has failed, so one pass covers all the bad
    // ones. The 0 pushed for a bad entry never reaches a caller, since an unclean list is dropped
    // below.
    const std::optional<float> number = node.At(i).AsFloat();
    clean = clean && number.has_value();
    numbers.push_back(number.value_or(0.0f));
  }
  if (!clean) return std::nullopt;
  return numbers;
}

// Overloads by type let InRangeOr, a template over float and int, build its message with one call.
std::string Show(float number) { return engine::FormatNumber(number); }
std::string Show(int number) { return std::to_string(number); }

// Reports each entry outside [minimum, maximum] at its index; true when none is.
bool EntriesInRange(const JsonNode& node, const std::vector<float>& numbers, std::string_view what, float minimum,
                    float maximum) {
  // Both bounds are allowed: for a colour channel 0 and 1 pass and 1.5 is reported. An index into
  // the numbers is also the entry's index in the node, because ReadNumbers pushes one number per
  // entry.
  bool clean = true;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] < minimum || numbers[i] > maximum) {
      node.At(i).Error(std::string(what) + " must be between " + Show(minimum) + " and " + Show(maximum) + ", got " +
                       Show(numbers[i]));
      clean = false;
    }
  }
  return clean;
}

// Shared by the float and int readers, which pass the JsonNode member function that does the
// conversion. An absent key gives the fallback silently, and the fallback itself is not checked
// against the range.
template <class Number>
Number InRangeOr(const JsonNode& definition, std::string_view key, Number fallback, Number minimum, Number maximum,
                 std::optional<Number> (JsonNode::*read)() const) {
  if (!definition.Has(key)) return fallback;
  const JsonNode node = definition.Child(key);
  const std::optional<Number> value = (node.*read)();
  if (!value) return fallback;
  if (*value < minimum || *value > maximum) {
    node.Error(std::string(key) + " must be between " + Show(minimum) + " and " + Show(maximum) + ", got " +
               Show(*value));
    return fallback;
  }
  return *value;
}

}  // namespace

std::optional<engine::Vector2> ReadVector2(const JsonNode& node) {
  const auto numbers = ReadNumbers(node, 2, 2);
  if (!numbers) return std::nullopt;
  return engine::Vector2((*numbers)[0], (*numbers)[1]);
}

std::optional<engine::Vector3> ReadVector3(const JsonNode& node) {
  const auto numbers = ReadNumbers(node, 3, 3);
  if (!numbers) return std::nullopt;
  return engine::Vector3((*numbers)[0], (*numbers)[1], (*numbers)[2]);
}

std::optional<engine::Vector4> ReadVector4(const JsonNode& node) {
  const auto numbers = ReadNumbers(node, 4, 4);
  if (!numbers) return std::nullopt;
  return engine::Vector4((*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]);
}

std::optional<engine::Vector3> ReadVector3Within(const JsonNode& node, std::string_view what, float minimum,
                                                 float maximum) {
  const auto numbers = ReadNumbers(node, 3, 3);
  if (!numbers || !EntriesInRange(node, *numbers, what, minimum, maximum)) return std::nullopt;
  return engine::Vector3((*numbers)[0], (*numbers)[1], (*numbers)[2]);
}

std::optional<engine::Color> ReadColor(const JsonNode& node) {
  const auto numbers = ReadNumbers(node, 3, 4);
  if (!numbers || !EntriesInRange(node, *numbers, "a colour channel", 0.0f, 1.0f)) return std::nullopt;
  const float alpha = numbers->size() == 4 ? (*numbers)[3] : 1.0f;
  return engine::Color((*numbers)[0], (*numbers)[1], (*numbers)[2], alpha);
}

float PositiveOr(const JsonNode& definition, std::string_view key, float fallback) {
  if (!definition.Has(key)) return fallback;
  const JsonNode node = definition.Child(key);
  const std::optional<float> value = node.AsFloat();
  if (!value) return fallback;
  // Zero is refused along with the negatives. The fallback is returned as given, so it is up to
  // the caller to pass one above 0.
  if (*value <= 0.0f) {
    node.Error(std::string(key) + " must be above 0, got " + engine::FormatNumber(*value));
    return fallback;
  }
  return *value;
}

float FloatInRangeOr(const JsonNode& definition, std::string_view key, float fallback, float minimum, float maximum) {
  return InRangeOr(definition, key, fallback, minimum, maximum, &JsonNode::AsFloat);
}

int IntInRangeOr(const JsonNode& definition, std::string_view key, int fallback, int minimum, int maximum) {
  return InRangeOr(definition, key, fallback, minimum, maximum, &JsonNode::AsInt);
}

engine::Vector2 Vector2Or(const JsonNode& definition, std::string_view key, const engine::Vector2& fallback) {
  // value_or covers a member that is present but faulty: the reader has reported it, and the
  // fallback merely lets reading go on.
  return definition.Has(key) ? ReadVector2(definition.Child(key)).value_or(fallback) : fallback;
}

engine::Vector3 Vector3Or(const JsonNode& definition, std::string_view key, const engine::Vector3& fallback) {
  return definition.Has(key) ? ReadVector3(definition.Child(key)).value_or(fallback) : fallback;
}

engine::Color ColorOr(const JsonNode& definition, std::string_view key, const engine::Color& fallback) {
  return definition.Has(key) ? ReadColor(definition.Child(key)).value_or(fallback) : fallback;
}

}  // namespace content::values
