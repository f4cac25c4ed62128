/*
 * Collects references to the stage's joysticks and pushes axes onto those free to take them.
 * Keeping the list from FindJoysticks spares a caller the scene walk that the engine overload
 * makes on each call.
 */
#include "runner/Controls.h"

#include "engine/Engine.h"

namespace runner {

Joysticks FindJoysticks(engine::Engine& engine) {
  Joysticks sticks;
  for (engine::SceneObject* root : engine.GetScene().Roots()) {
    for (engine::SceneObject* object : engine::SubtreeOf(*root)) {
      for (engine::VirtualJoystick* stick : object->GetComponents<engine::VirtualJoystick>())
        sticks.emplace_back(stick);
    }
  }
  return sticks;
}

void HoldJoysticks(const Joysticks& sticks, const engine::Vector2& axes) {
  for (const auto& ref : sticks) {
    engine::VirtualJoystick* stick = ref.Get();
    // The list may be older than the scene, so a reference can come back null.
    if (stick != nullptr && stick->Object().ActiveInHierarchy() && stick->IsActive() && !stick->IsHeld()) {
      stick->SetAxes(axes.x, axes.y);
    }
  }
}

void HoldJoysticks(engine::Engine& engine, const engine::Vector2& axes) { HoldJoysticks(FindJoysticks(engine), axes); }

}  // namespace runner
