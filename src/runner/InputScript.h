#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "content/StageError.h"
#include "engine/math/Vector2.h"

namespace runner {

// Where a pointer step lands: a screen point in pixels, or the centre of a
// named element's rect, looked up when the step is due.
using PointerTarget = std::variant<engine::Vector2, std::string>;

struct JoystickStep {
  engine::Vector2 axes;
};
struct ClickStep {
  std::string path;
};
struct SliderStep {
  std::string path;
  float value = 0;
};
struct PressStep {
  PointerTarget target;
};
struct MoveStep {
  PointerTarget target;
};
// No target: where the pointer last was.
struct ReleaseStep {
  std::optional<PointerTarget> target;
};

using InputAction = std::variant<JoystickStep, ClickStep, SliderStep, PressStep, MoveStep, ReleaseStep>;

struct InputStep {
  double at = 0;    // game seconds
  int pointer = 0;  // press, move and release only
  InputAction action;
};

// What a headless run is fed, in time order.
struct InputScript {
  std::vector<InputStep> steps;
};

// Half an hour of a step every frame is about 2 MiB; the cap keeps what
// reading a hostile script takes under two hundred megabytes.
inline constexpr std::uintmax_t kLargestInputScript = 4u * 1024u * 1024u;

struct InputScriptResult {
  InputScript script;
  std::vector<content::StageError> errors;  // the script is only usable without any
};

// `text` as a script; every problem is reported with its JSON pointer (a
// line and column for broken JSON) under the name `file`.
InputScriptResult ParseInputScript(const std::string& text, const std::string& file);
InputScriptResult ReadInputScript(const std::filesystem::path& file);

}  // namespace runner
