/*
 * Plays a touched bag's rise, pays its gold and removes it, all in one routine. The first touch by
 * the player sets a flag that blocks later ones. The routine moves the bag frame by frame, holds
 * it, then calls PayOut before destroying the object.
 */
#include "zones/MoneybagTrigger.h"

#include "engine/Engine.h"
#include "engine/core/GameTime.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/GameManager.h"
#include "game/SceneTags.h"
#include "presentation/GoldTextEffect.h"

namespace game {

namespace {

constexpr int kMoneybagGold = 30;
constexpr const char* kFoundGoldLine = "🍀 골드 획득!";

}  // namespace

void MoneybagTrigger::Describe(engine::ComponentTypeBuilder<MoneybagTrigger>& type) {
  type.Name("MoneybagTrigger")
      .State("moveUpDistance", &MoneybagTrigger::moveUpDistance_)
      .State("growScale", &MoneybagTrigger::growScale_)
      .State("moveDuration", &MoneybagTrigger::moveDuration_)
      .State("holdDuration", &MoneybagTrigger::holdDuration_)
      .State("isTriggered", &MoneybagTrigger::isTriggered_)
      .Traced("isTriggered");
}

void MoneybagTrigger::OnTriggerEnter(engine::Collider& other) {
  if (isTriggered_ || !IsPlayer(other)) return;
  isTriggered_ = true;
  StartRoutine(HandleMoneybagSequence());
}

// The touch's own frame shows the bag where it lay; it rises from the next.
engine::Routine MoneybagTrigger::HandleMoneybagSequence() {
  engine::Transform& transform = GetTransform();
  const engine::Vector3 startPos = transform.Position();
  const engine::Vector3 targetPos = startPos + engine::Vector3::Up() * moveUpDistance_;
  const engine::Vector3 startScale = transform.LocalScale();
  // A factor on the scale the bag already has: at 1 the target equals the start, at 1.5 it would
  // be half as large again.
  const engine::Vector3 targetScale = startScale * growScale_;
  // Each step is worked out from the start pose, so rounding does not build up: 0.3 s into 0.6
  // gives k = 0.5, or 2.5 units of a 5 unit rise. A duration of zero skips the loop and with it
  // the division.
  for (float elapsed = 0.0f; elapsed < moveDuration_;) {
    const float k = engine::Clamp01(elapsed / moveDuration_);
    transform.SetPosition(startPos + (targetPos - startPos) * k);
    transform.SetLocalScale(startScale + (targetScale - startScale) * k);
    elapsed += GetTime().DeltaTime();
    co_await engine::NextFrame();
  }
  // The loop's last step has k below 1, so the end pose is set here exactly.
  transform.SetPosition(targetPos);
  transform.SetLocalScale(targetScale);
  co_await engine::Seconds(holdDuration_);
  PayOut();
  GetScene().Destroy(Object());
}

void MoneybagTrigger::PayOut() {
  GetLog().Info(kFoundGoldLine);
  if (GameManager* game = GameManager::Instance()) {
    game->AddGold(kMoneybagGold);
    GetEngine().GetJournal().Record({"moneybag", {{"gold", kMoneybagGold}}});
  }
  // Outside the GameManager check, so the gain message appears even when there was no game state
  // to credit.
  if (GoldTextEffect* gain = GoldTextEffect::Instance()) gain->ShowGain(kMoneybagGold);
}

}  // namespace game
