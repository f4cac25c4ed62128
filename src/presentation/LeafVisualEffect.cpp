#include "presentation/LeafVisualEffect.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Easing.h"

namespace game {

namespace {

constexpr float kFlightSeconds = 0.8f;
// The shrink begins just before arrival and ends just after it.
constexpr float kShrinkDelaySeconds = 0.7f;
constexpr float kShrinkSeconds = 0.2f;
const engine::Vector3 kOneTurn{0.0f, 360.0f, 0.0f};

}  // namespace

void LeafVisualEffect::Describe(engine::ComponentTypeBuilder<LeafVisualEffect>& type) {
  type.Name("LeafVisualEffect")
      .State("targetPosition", &LeafVisualEffect::targetPosition)
      .State("originalScale", &LeafVisualEffect::originalScale);
}

void LeafVisualEffect::OnCreate() { originalScale = GetTransform().LocalScale(); }

// A reused token starts clean, even when its last flight was cut short.
void LeafVisualEffect::OnActivate() {
  GetTransform().SetLocalScale(originalScale);
  GetTransform().SetRotation(engine::Quaternion::Identity());
  Tweens().KillAll();
}

void LeafVisualEffect::SetTarget(const engine::Vector3& target) {
  targetPosition = target;
  Tweens().Move(target, kFlightSeconds).SetEase(engine::Ease::InOutQuad);
  // The whole turn, not the short way round, which would be no turn at all.
  Tweens().Rotate(kOneTurn, kFlightSeconds, engine::RotateMode::FastBeyond360);
  Tweens()
      .Scale(engine::Vector3::Zero(), kShrinkSeconds)
      .SetEase(engine::Ease::InBack)
      .SetDelay(kShrinkDelaySeconds)
      .OnComplete([this] { Object().SetActive(false); });
}

void LeafVisualEffect::Send(engine::SceneObject* token, const engine::Vector3& target) {
  LeafVisualEffect* effect = token != nullptr ? token->GetComponent<LeafVisualEffect>() : nullptr;
  if (effect != nullptr) effect->SetTarget(target);
}

void LeafVisualEffect::SendCopy(engine::Scene& scene, const engine::SceneObject& token, const engine::Vector3& start,
                                const engine::Vector3& target) {
  Send(&scene.Instantiate(token, start, engine::Quaternion::Identity()), target);
}

}  // namespace game
