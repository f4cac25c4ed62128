#pragma once

#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "zones/PlayerUpgradeManager.h"

namespace game {

// The place where gold buys levels: standing in it for a moment opens the
// upgrade popup, walking out closes it.
class UpgradeZone : public engine::ComponentOf<UpgradeZone> {
 public:
  static void Describe(engine::ComponentTypeBuilder<UpgradeZone>& type);

  engine::Ref<PlayerUpgradeManager> playerUpgradeManager;

  // For the popup's close control; the name is the one content binds.
  void ClosePoup();

  bool HasPopupOpened() const { return hasPopupOpened_; }
  bool IsOpeningPopup() const { return popupCoroutine_.IsRunning(); }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 private:
  engine::Routine DelayedPopup();
  void CloseOpenedPopup();

  engine::RoutineHandle popupCoroutine_;
  bool hasPopupOpened_ = false;
};

}  // namespace game
