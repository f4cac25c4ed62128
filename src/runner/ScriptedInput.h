#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "runner/FrameInput.h"
#include "runner/InputScript.h"

namespace engine {
class Engine;
}

namespace runner {

// Feeds a script to an engine, one frame at a time. A step whose object is
// missing, or lacks what the step needs, is a warning in the engine's log
// (and so in the trace), never a failure.
class ScriptedInput final : public FrameInput {
 public:
  ScriptedInput(engine::Engine& engine, InputScript script) : engine_(engine), script_(std::move(script)) {}

  // Before each frame: carries out the steps whose time the coming frame
  // reaches, queues their pointer events for it, and holds the scripted
  // joystick axes on every running stick no pointer holds.
  void BeforeFrame(float deltaTime) override;

 private:
  void Apply(const InputStep& step);
  void Click(const ClickStep& step);
  void SetSlider(const SliderStep& step);
  // The control on the object at `path`; none (with a warning) when the
  // object is missing, lacks one or is hidden.
  template <class Control>
  Control* Reach(const std::string& path, std::string_view purpose, std::string_view lack);
  void Press(int pointer, const PointerTarget& target);
  void Move(int pointer, const PointerTarget& target);
  void Release(int pointer, const std::optional<PointerTarget>& target);
  // The screen point of a target, remembered as the pointer's last; none
  // (with a warning) when the element is missing.
  std::optional<engine::Vector2> PointOf(int pointer, const PointerTarget& target);
  void Warn(const std::string& text);

  engine::Engine& engine_;
  InputScript script_;
  std::size_t next_ = 0;
  std::optional<engine::Vector2> axes_;
  std::map<int, engine::Vector2> lastPoints_;
};

}  // namespace runner
