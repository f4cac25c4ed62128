/*
 * Turns JSON text into timed input steps, gathering problems in a list instead of stopping at the
 * first. ReadInputScript loads a file under a size cap and hands its text to ParseInputScript,
 * which checks the version and reads the steps in order. ReadStep finds the single action of a
 * step, and the smaller readers build the matching alternative of InputAction. A value that cannot
 * be used travels up as an empty optional, and the step it belongs to is left out.
 */
#include "runner/InputScript.h"

#include <array>
#include <filesystem>
#include <string_view>

#include "content/StageFile.h"
#include "runner/TraceValue.h"

namespace runner {

namespace {

using content::JsonNode;

// A new name also belongs in ReadStep's list of keys and in ReadAction, whose last line takes
// whatever is left as a move.
constexpr std::array<std::string_view, 6> kActions = {"joystick", "click", "slider", "press", "move", "release"};

std::optional<engine::Vector2> ReadPoint(const JsonNode& node) {
  if (!node.ExpectArray()) return std::nullopt;
  if (node.Size() != 2) {
    node.Error("expected two numbers [x, y], got a list of " + std::to_string(node.Size()));
    return std::nullopt;
  }
  // Both numbers are read before either is tested, so one pass can report problems in both.
  const std::optional<float> x = node.At(0).AsFloat();
  const std::optional<float> y = node.At(1).AsFloat();
  if (!x || !y) return std::nullopt;
  return engine::Vector2{*x, *y};
}

std::optional<std::string> ReadPath(const JsonNode& node) {
  std::optional<std::string> path = node.AsString();
  if (path && path->empty()) {
    node.Error("expected an object's path, got an empty string");
    return std::nullopt;
  }
  return path;
}

// The JSON type picks the alternative: "Hud/Fire" becomes a path, [320, 240] a screen point, and
// anything else is an error.
std::optional<PointerTarget> ReadTarget(const JsonNode& node) {
  if (node.Value().is_string()) {
    if (auto path = ReadPath(node)) return PointerTarget{*path};
    return std::nullopt;
  }
  if (node.IsArray()) {
    if (auto point = ReadPoint(node)) return PointerTarget{*point};
    return std::nullopt;
  }
  node.Error("expected a screen point [x, y] or an element's path, got " + node.Describe());
  return std::nullopt;
}

std::optional<InputAction> ReadJoystick(const JsonNode& node) {
  const std::optional<engine::Vector2> axes = ReadPoint(node);
  if (!axes) return std::nullopt;
  // The index lets the error point at the axis itself: [0.5, -2] is reported on element 1. Exactly
  // -1 and 1 are allowed.
  for (std::size_t i = 0; i < 2; ++i) {
    const float axis = i == 0 ? axes->x : axes->y;
    if (axis < -1 || axis > 1) {
      node.At(i).Error("a joystick axis must be between -1 and 1, got " + node.At(i).Value().dump());
      return std::nullopt;
    }
  }
  return JoystickStep{*axes};
}

// The path sits under "slider" and the number beside it under "value". Both are read before giving
// up, so a bad path does not hide a bad number.
std::optional<InputAction> ReadSlider(const JsonNode& step, const JsonNode& node) {
  const std::optional<std::string> path = ReadPath(node);
  const std::optional<JsonNode> value = step.Required("value");
  const std::optional<float> number = value ? value->AsFloat() : std::nullopt;
  if (!path || !number) return std::nullopt;
  return SliderStep{*path, *number};
}

std::optional<InputAction> ReadRelease(const JsonNode& node) {
  // `true` makes a release without a target; `false` is refused below instead of being taken as a
  // step that does nothing.
  if (node.Value().is_boolean() && node.Value().get<bool>()) return ReleaseStep{};
  if (node.Value().is_boolean()) {
    node.Error("expected true, a screen point [x, y] or an element's path, got false");
    return std::nullopt;
  }
  if (auto target = ReadTarget(node)) return ReleaseStep{*target};
  return std::nullopt;
}

// ActionOf has already found `name` in the step, so the key exists and is one of kActions.
std::optional<InputAction> ReadAction(const JsonNode& step, std::string_view name) {
  const JsonNode node = step.Child(name);
  if (name == "joystick") return ReadJoystick(node);
  if (name == "click") {
    if (auto path = ReadPath(node)) return ClickStep{*path};
    return std::nullopt;
  }
  if (name == "slider") return ReadSlider(step, node);
  if (name == "release") return ReadRelease(node);
  const std::optional<PointerTarget> target = ReadTarget(node);
  if (!target) return std::nullopt;
  if (name == "press") return PressStep{*target};
  return MoveStep{*target};
}

// The one action a step holds, reported when it holds none or several.
std::optional<std::string_view> ActionOf(const JsonNode& step) {
  std::optional<std::string_view> found;
  for (std::string_view name : kActions) {
    if (!step.Has(name)) continue;
    if (found) {
      step.Error("a step holds one action, got both \"" + std::string(*found) + "\" and \"" + std::string(name) + "\"");
      return std::nullopt;
    }
    found = name;
  }
  if (!found) step.Error("expected one action: joystick, click, slider, press, move or release");
  return found;
}

// A key that only some actions take, reported on the others.
void CheckBelongs(const JsonNode& step, std::string_view key, std::string_view action,
                  std::initializer_list<std::string_view> owners) {
  if (!step.Has(key)) return;
  for (std::string_view owner : owners) {
    if (owner == action) return;
  }
  std::string names;
  // Joins the owners for the message, as in "press or move or release".
  for (std::string_view owner : owners) names += (names.empty() ? "" : " or ") + std::string(owner);
  step.Child(key).Error("\"" + std::string(key) + "\" belongs only to a " + names + " step");
}

// A step's time, reported when it is negative or earlier than the step
// before.
std::optional<double> ReadTime(const JsonNode& step, double previousAt) {
  const std::optional<JsonNode> at = step.Required("at");
  const std::optional<float> seconds = at ? at->AsFloat() : std::nullopt;
  if (!seconds) return std::nullopt;
  if (*seconds < 0) {
    at->Error("a step's time must be 0 or more, got " + at->Value().dump());
    return std::nullopt;
  }
  // Equal times pass, so several steps can share a moment: 1, 1, 2 is in order, while 1, 2, 1.5 is
  // reported at the third step.
  if (*seconds < previousAt) {
    at->Error("steps must be in time order: " + at->Value().dump() + " comes after a step at " +
              TraceNumber(previousAt).dump());
    return std::nullopt;
  }
  return *seconds;
}

std::optional<InputStep> ReadStep(const JsonNode& step, double previousAt) {
  if (!step.ExpectObject({"at", "joystick", "click", "slider", "value", "press", "move", "release", "pointer"})) {
    return std::nullopt;
  }
  // A missing or bad time does not end the step here; its action is still checked, and the time is
  // tested at the end.
  const std::optional<double> at = ReadTime(step, previousAt);
  const std::optional<std::string_view> action = ActionOf(step);
  // Without a single known action there is nothing to hold the other keys against, so the
  // remaining checks are skipped.
  if (!action) return std::nullopt;
  // A misplaced key is only reported. The step is still returned, and it is the error list that
  // marks the script as unusable.
  CheckBelongs(step, "value", *action, {"slider"});
  CheckBelongs(step, "pointer", *action, {"press", "move", "release"});
  const int pointer = step.IntOr("pointer", 0);
  std::optional<InputAction> parsed = ReadAction(step, *action);
  if (!at || !parsed) return std::nullopt;
  return InputStep{*at, pointer, std::move(*parsed)};
}

}  // namespace

InputScriptResult ParseInputScript(const std::string& text, const std::string& file) {
  InputScriptResult result;
  content::ErrorList errors(file);
  if (const std::optional<content::Json> json = content::ParseStageText(text, errors)) {
    const JsonNode root(*json, "", errors);
    if (root.ExpectObject({"script", "steps"})) {
      if (const std::optional<JsonNode> version = root.Required("script")) {
        const std::optional<int> number = version->AsInt();
        // Another version is reported, yet the steps are still read so that their problems show in
        // the same pass.
        if (number && *number != 1)
          version->Error("unknown script version " + std::to_string(*number) + "; expected 1");
      }
      if (const std::optional<JsonNode> steps = root.Required("steps"); steps && steps->ExpectArray()) {
        double previousAt = 0;
        for (std::size_t i = 0; i < steps->Size(); ++i) {
          if (std::optional<InputStep> step = ReadStep(steps->At(i), previousAt)) {
            // Only a kept step moves the time forward. After steps at 2 and 1, the second is
            // dropped and a third at 1.5 is still compared with 2.
            previousAt = step->at;
            result.script.steps.push_back(std::move(*step));
          }
        }
      }
    }
  }
  result.errors = errors.All();
  return result;
}

InputScriptResult ReadInputScript(const std::filesystem::path& file) {
  // This list covers the reading alone. Once there is text, ParseInputScript keeps its own list
  // under the same file name; otherwise the result is an empty script with the reading errors.
  content::ErrorList errors(file.string());
  if (const std::optional<std::string> text = content::ReadSmallFile(file, kLargestInputScript, "script", errors)) {
    return ParseInputScript(*text, file.string());
  }
  return InputScriptResult{{}, errors.All()};
}

}  // namespace runner
