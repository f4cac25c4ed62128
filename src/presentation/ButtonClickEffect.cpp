/*
 * Answers presses and releases by moving the object's scale between its size at creation and a
 * multiple of it. Both directions go through StartScaling, which stops the running routine before
 * starting the next, so two never compete for the scale. A release counts only after an accepted
 * press.
 */
#include "presentation/ButtonClickEffect.h"

#include <algorithm>

#include "engine/core/GameTime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

void ButtonClickEffect::Describe(engine::ComponentTypeBuilder<ButtonClickEffect>& type) {
  type.Name("ButtonClickEffect")
      .State("button", &ButtonClickEffect::button_)
      .Field("scaleDuration", &ButtonClickEffect::scaleDuration)
      .Range(0, 60)
      .Field("minScale", &ButtonClickEffect::minScale)
      .Range(0, 10)
      .State("originalScale", &ButtonClickEffect::originalScale_)
      .State("isPointerDown", &ButtonClickEffect::isPointerDown_)
      .Traced("isPointerDown");
}

void ButtonClickEffect::OnCreate() {
  button_ = Object().GetComponent<engine::Button>();
  originalScale_ = GetTransform().LocalScale();
}

// A button hidden while held lost its release with its press; it comes back
// at rest.
void ButtonClickEffect::OnActivate() {
  StopRoutine(scaling_);
  GetTransform().SetLocalScale(originalScale_);
}

void ButtonClickEffect::OnPointerDown(const engine::PointerEvent&) {
  if (!ButtonInteractable()) return;
  isPointerDown_ = true;
  // Measured from the original scale, not the current one, so quick repeated presses do not
  // compound.
  StartScaling(originalScale_ * minScale);
}

// A button made non-interactable while held stays pressed until it is next
// shown.
void ButtonClickEffect::OnPointerUp(const engine::PointerEvent&) {
  if (!ButtonInteractable() || !isPointerDown_) return;
  isPointerDown_ = false;
  StartScaling(originalScale_);
}

bool ButtonClickEffect::ButtonInteractable() const {
  const engine::Button* button = button_.Get();
  return button != nullptr && button->interactable;
}

void ButtonClickEffect::StartScaling(const engine::Vector3& target) {
  StopRoutine(scaling_);
  scaling_ = StartRoutine(ScaleTo(target));
}

engine::Routine ButtonClickEffect::ScaleTo(engine::Vector3 target) {
  // Starting from the current scale lets a release halfway through a press continue without a
  // jump. Going from 1 to 0.9 over 0.05 seconds, 0.02 elapsed gives 0.96.
  const engine::Vector3 start = GetTransform().LocalScale();
  float elapsed = 0;
  while (elapsed < scaleDuration) {
    GetTransform().SetLocalScale(start + (target - start) * std::min(elapsed / scaleDuration, 1.0f));
    elapsed += GetTime().DeltaTime();
    co_await engine::NextFrame();
  }
  // The loop ends before the ratio reaches 1, so this step lands on the target. A zero duration
  // skips the loop and its division.
  GetTransform().SetLocalScale(target);
}

}  // namespace game
