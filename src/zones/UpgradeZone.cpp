/*
 * Opens the upgrade popup 0.3 seconds after the player walks in and closes it when the player
 * leaves or ClosePoup is called. Leaving also stops the wait, so a quick pass through opens
 * nothing.
 */
#include "zones/UpgradeZone.h"

#include "engine/scene/SceneObject.h"
#include "game/SceneTags.h"

namespace game {

namespace {

constexpr double kOpenDelaySeconds = 0.3;

}  // namespace

void UpgradeZone::Describe(engine::ComponentTypeBuilder<UpgradeZone>& type) {
  type.Name("UpgradeZone")
      .Field("playerUpgradeManager", &UpgradeZone::playerUpgradeManager)
      .Required()
      .State("hasPopupOpened", &UpgradeZone::hasPopupOpened_)
      .Traced("hasPopupOpened")
      .Operation("ClosePoup", &UpgradeZone::ClosePoup);
}

// Every entry starts the wait over.
void UpgradeZone::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  StopRoutine(popupCoroutine_);
  popupCoroutine_ = StartRoutine(DelayedPopup());
}

void UpgradeZone::OnTriggerLeave(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  StopRoutine(popupCoroutine_);
  CloseOpenedPopup();
}

void UpgradeZone::ClosePoup() { CloseOpenedPopup(); }

engine::Routine UpgradeZone::DelayedPopup() {
  co_await engine::Seconds(kOpenDelaySeconds);
  if (PlayerUpgradeManager* manager = playerUpgradeManager.Get()) manager->OpenPopup();
  hasPopupOpened_ = true;
  popupCoroutine_.Reset();
}

void UpgradeZone::CloseOpenedPopup() {
  // After ClosePoup the flag is down, so the leave that follows does not close the popup a second
  // time. A leave during the wait ends here too.
  if (!hasPopupOpened_) return;
  if (PlayerUpgradeManager* manager = playerUpgradeManager.Get()) manager->ClosePopup();
  hasPopupOpened_ = false;
}

}  // namespace game
