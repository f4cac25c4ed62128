#include "presentation/GoldTextEffect.h"

#include "engine/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/InstanceSlot.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/FormatText.h"

namespace game {

namespace {

engine::InstanceSlot<GoldTextEffect>& Slot() {
  static engine::InstanceSlot<GoldTextEffect> slot;
  return slot;
}

constexpr const char* kGainPattern = "+{0} Gold!";
constexpr float kPopSeconds = 0.5f;
constexpr float kShownSeconds = 2.0f;

}  // namespace

GoldTextEffect* GoldTextEffect::Instance() { return Slot().Get(); }

void GoldTextEffect::Describe(engine::ComponentTypeBuilder<GoldTextEffect>& type) {
  type.Name("GoldTextEffect")
      .Field("gainText", &GoldTextEffect::gainText)
      .Operation("ShowGain", &GoldTextEffect::ShowGain);
}

void GoldTextEffect::OnCreate() { Slot().Take(*this); }

// Each gain starts its own hide, so a second gain within two seconds hides
// with the first. A pop still running is dropped, so the new one starts
// from nothing.
void GoldTextEffect::ShowGain(int amount) {
  engine::TextLabel* label = gainText.Get();
  if (label == nullptr) return;
  label->SetText(engine::FormatText(kGainPattern, amount));
  engine::SceneObject& shown = label->Object();
  shown.SetActive(true);
  shown.GetTransform().SetLocalScale(engine::Vector3::Zero());
  pop_.Kill();
  pop_ = GetEngine().GetTweens().Scale(shown, engine::Vector3::One(), kPopSeconds).SetEase(engine::Ease::OutBack);
  StartRoutine(HideAfterDelay());
}

engine::Routine GoldTextEffect::HideAfterDelay() {
  co_await engine::Seconds(kShownSeconds);
  if (engine::TextLabel* label = gainText.Get()) label->Object().SetActive(false);
}

}  // namespace game
