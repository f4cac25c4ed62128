/*
 * Ties two pointer events to a single scaling routine, whose handle is kept so that a press, a
 * release or a fresh activation can stop the one still running.
 */
#pragma once

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

// Press feedback for an interface button: it shrinks while pressed and
// springs back on release. Goes on the button's own object.
class ButtonClickEffect : public engine::ComponentOf<ButtonClickEffect>,
                          public engine::PointerPressHandler,
                          public engine::PointerReleaseHandler {
 public:
  static void Describe(engine::ComponentTypeBuilder<ButtonClickEffect>& type);

  float scaleDuration = 0.05f;
  // A factor on the original scale, not a size: 0.9 takes a scale of 2 to 1.8.
  float minScale = 0.9f;

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

  const engine::Vector3& OriginalScale() const { return originalScale_; }
  bool IsPointerDown() const { return isPointerDown_; }

 protected:
  void OnCreate() override;
  void OnActivate() override;

 private:
  bool ButtonInteractable() const;
  void StartScaling(const engine::Vector3& target);
  // Takes the target by value because the routine outlives the call that starts it, and a
  // reference to the caller's temporary would dangle.
  engine::Routine ScaleTo(engine::Vector3 target);

  engine::Ref<engine::Button> button_;
  engine::Vector3 originalScale_;
  bool isPointerDown_ = false;
  engine::RoutineHandle scaling_;
};

}  // namespace game
