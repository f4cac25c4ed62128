/*
 * Plays a timed list of input steps against a running engine. BeforeFrame walks the list by index
 * and Apply hands each due step to the handler for its type. Clicks and slider steps act at once
 * on a component found by Reach, while press, move and release steps become screen points through
 * PointOf and are queued on the interface. Joystick axes outlive their step: they stay in axes_
 * and are held again before each frame.
 */
#include "runner/ScriptedInput.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ElementRect.h"
#include "engine/ui/Slider.h"
#include "runner/Controls.h"

namespace runner {

namespace {

// Inherits the call operator of each lambda, so that std::visit picks the handler by the type the
// step holds.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

// With the clock at 1.0 and a frame of 0.5 s, a step at 1.5 runs now and one at 1.6 waits. Steps
// are taken strictly in list order, so one with an early time still waits behind a later one
// placed before it.
void ScriptedInput::BeforeFrame(float deltaTime) {
  // The time the coming frame will have, reckoned as the clock does.
  const double frameTime = engine_.GetTime().Now() + deltaTime;
  while (next_ < script_.steps.size() && script_.steps[next_].at <= frameTime) Apply(script_.steps[next_++]);
  // Comes after the loop, so that a joystick step due for this frame already counts in it.
  if (axes_) HoldJoysticks(engine_, *axes_);
}

void ScriptedInput::Apply(const InputStep& step) {
  // The pointer number belongs to the step and not to its action, which is why the pointer
  // handlers capture the step as well.
  std::visit(Overloaded{[this](const JoystickStep& joystick) { axes_ = joystick.axes; },
                        [this](const ClickStep& click) { Click(click); },
                        [this](const SliderStep& slider) { SetSlider(slider); },
                        [this, &step](const PressStep& press) { Press(step.pointer, press.target); },
                        [this, &step](const MoveStep& move) { Move(step.pointer, move.target); },
                        [this, &step](const ReleaseStep& release) { Release(step.pointer, release.target); }},
             step.action);
}

void ScriptedInput::Click(const ClickStep& step) {
  if (auto* button = Reach<engine::Button>(step.path, "to click", "no button to click")) button->Click();
}

void ScriptedInput::SetSlider(const SliderStep& step) {
  if (auto* slider = Reach<engine::Slider>(step.path, "to slide", "no slider")) slider->SetValue(step.value);
}

// The two texts finish the warnings: a click on "Menu/Play" gives either no object "Menu/Play" to
// click, or "Menu/Play" has no button to click.
template <class Control>
Control* ScriptedInput::Reach(const std::string& path, std::string_view purpose, std::string_view lack) {
  engine::SceneObject* object = engine_.GetScene().FindByPath(path);
  if (object == nullptr) {
    Warn("input script: no object \"" + path + "\" " + std::string(purpose));
    return nullptr;
  }
  auto* control = object->GetComponent<Control>();
  if (control == nullptr) {
    Warn("input script: \"" + path + "\" has " + std::string(lack));
    return nullptr;
  }
  // No finger reaches a hidden control.
  if (!object->ActiveInHierarchy()) {
    Warn("input script: \"" + path + "\" is hidden, so the step does nothing");
    return nullptr;
  }
  return control;
}

void ScriptedInput::Press(int pointer, const PointerTarget& target) {
  if (const auto point = PointOf(pointer, target)) engine_.GetInterface().QueuePointerDown(pointer, *point);
}

void ScriptedInput::Move(int pointer, const PointerTarget& target) {
  if (const auto point = PointOf(pointer, target)) engine_.GetInterface().QueuePointerMove(pointer, *point);
}

// Without a target the pointer lifts where PointOf last placed it, or at a default point if it was
// never placed. A target that cannot be found queues nothing.
void ScriptedInput::Release(int pointer, const std::optional<PointerTarget>& target) {
  std::optional<engine::Vector2> point;
  if (target) {
    point = PointOf(pointer, *target);
  } else {
    const auto last = lastPoints_.find(pointer);
    point = last != lastPoints_.end() ? last->second : engine::Vector2{};
  }
  if (point) engine_.GetInterface().QueuePointerUp(pointer, *point);
}

std::optional<engine::Vector2> ScriptedInput::PointOf(int pointer, const PointerTarget& target) {
  std::optional<engine::Vector2> point;
  if (const auto* screen = std::get_if<engine::Vector2>(&target)) {
    point = *screen;
  } else {
    const std::string& path = std::get<std::string>(target);
    engine::SceneObject* object = engine_.GetScene().FindByPath(path);
    const auto* rect = object != nullptr ? object->GetComponent<engine::ElementRect>() : nullptr;
    if (rect == nullptr) {
      Warn("input script: " + (object == nullptr ? "no object \"" + path + "\" to point at"
                                                 : "\"" + path + "\" has no element rect to point at"));
      return std::nullopt;
    }
    // Corners 0 and 2 lie on a diagonal, so half their sum is the middle: (100, 200) and (300,
    // 260) give (200, 230).
    const auto corners = rect->WorldCorners();
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    point = engine::Vector2{centre.x, centre.y};
  }
  // Reached only with a point found, so a step that failed leaves the pointer's earlier point in
  // place.
  lastPoints_[pointer] = *point;
  return point;
}

void ScriptedInput::Warn(const std::string& text) { engine_.GetLog().Warning(text); }

}  // namespace runner
