#pragma once

#include <optional>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// An on-screen stick on an interface element, read as two axes in [-1, 1]
// that together stay inside the unit circle. One pointer holds it at a
// time; releasing it or deactivating the object returns it to rest.
class VirtualJoystick : public ComponentOf<VirtualJoystick>,
                        public PointerPressHandler,
                        public PointerDragHandler,
                        public PointerReleaseHandler {
 public:
  static void Describe(ComponentTypeBuilder<VirtualJoystick>& type) {
    type.Name("VirtualJoystick")
        .Field("handleRange", &VirtualJoystick::handleRange)
        .AtLeast(1)
        .Field("deadZone", &VirtualJoystick::deadZone)
        .Range(0, 1)
        .Field("floating", &VirtualJoystick::floating)
        .Field("knob", &VirtualJoystick::knob);
  }

  // Pixels of drag from the centre that give full tilt; taken as at least 1.
  float handleRange = 100.0f;
  // A pointer's tilt shorter than this (0 to 1) reads as none.
  float deadZone = 0.0f;
  // A floating stick centres where it is pressed, a fixed one on its own
  // position (so a press off its centre tilts it at once).
  bool floating = true;
  // Optional: follows the pointer, kept within the range of the centre
  // while held, and goes back to the stick's position at rest.
  Ref<SceneObject> knob;

  float Horizontal() const { return axes_.x; }
  float Vertical() const { return axes_.y; }
  Vector2 Direction() const { return axes_; }
  bool IsHeld() const { return pointer_.has_value(); }
  // Where the held stick tilts from, in screen pixels: the press point of a
  // floating stick. Meaningless while not held.
  Vector2 Centre() const { return centre_; }
  // Scripted input, held until changed; a pointer's drag or release
  // overrides it. Ignored while the object is inactive.
  void SetAxes(float horizontal, float vertical);

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  void OnCreate() override;
  void OnDeactivate() override;

 private:
  bool IsHeldBy(const PointerEvent& event) const { return pointer_ == event.pointerId; }
  Vector2 RestPosition() const;
  void Follow(const Vector2& pointerPosition);
  void MoveKnob(const Vector2& position);
  void Release();

  // Runtime only: a copy starts at rest.
  Vector2 axes_;
  Vector2 centre_;
  std::optional<int> pointer_;
};

}  // namespace engine
