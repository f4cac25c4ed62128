/*
 * Runs a chest from touch to removal as one timed routine. The player's first touch sets a flag
 * that is not cleared again and starts the routine, which waits between sound, payout, closing and
 * destruction. Counted from the touch, these fall at about 0.1, 0.5, 2.0 and 2.6 s.
 */
#include "zones/ChestTrigger.h"

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/GameManager.h"
#include "game/SceneTags.h"
#include "presentation/AudioManager.h"

namespace game {

namespace {

constexpr double kBeforeSoundSeconds = 0.1;
constexpr double kBeforePayoutSeconds = 0.4;
constexpr double kBeforeCloseSeconds = 1.5;
constexpr double kBeforeGoneSeconds = 0.6;
constexpr int kOpenSound = 5;

}  // namespace

void ChestTrigger::Describe(engine::ComponentTypeBuilder<ChestTrigger>& type) {
  type.Name("ChestTrigger")
      .State("chestAnimator", &ChestTrigger::chestAnimator_)
      .Field("goldAmount", &ChestTrigger::goldAmount)
      .Range(0, 1000000)
      .State("isOpened", &ChestTrigger::isOpened_)
      .Traced("isOpened");
}

// The animator is looked up once on the chest's own object. Without one the animation calls do
// nothing, yet the sound, payout and removal still run.
void ChestTrigger::OnCreate() { chestAnimator_ = Object().GetComponent<engine::Animator>(); }

void ChestTrigger::OnSetUp() {
  if (engine::Animator* animator = chestAnimator_.Get()) animator->SetInteger("AppearMode", 0);
}

void ChestTrigger::OnTriggerEnter(engine::Collider& other) {
  if (isOpened_ || !IsPlayer(other)) return;
  // Set before the routine starts, so touching the chest again during its 2.6 s cannot pay twice.
  isOpened_ = true;
  SetTrigger("Open");
  StartRoutine(HandleGoldSpawnSequence());
}

engine::Routine ChestTrigger::HandleGoldSpawnSequence() {
  co_await engine::Seconds(kBeforeSoundSeconds);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(kOpenSound);
  co_await engine::Seconds(kBeforePayoutSeconds);
  // Without a GameManager nothing is paid or journalled, but the chest still closes and goes.
  if (GameManager* game = GameManager::Instance()) {
    game->PlayGoldEffect(goldAmount);
    GetEngine().GetJournal().Record({"chest", {{"gold", goldAmount}}});
  }
  co_await engine::Seconds(kBeforeCloseSeconds);
  SetTrigger("Close");
  co_await engine::Seconds(kBeforeGoneSeconds);
  GetScene().Destroy(Object());
}

void ChestTrigger::SetTrigger(const char* trigger) {
  if (engine::Animator* animator = chestAnimator_.Get()) animator->SetTrigger(trigger);
}

}  // namespace game
