#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"
#include "game/PieceType.h"

namespace game {

class GameManager;

// Where the bag's leaves and wood become gold. A locked zone first takes its
// price piece by piece, over as many visits as it needs, and lights its fire;
// an open one sells the bag in at most ten visible steps and pays one gold a
// piece when the last is done.
class SellingZone : public engine::ComponentOf<SellingZone> {
 public:
  static void Describe(engine::ComponentTypeBuilder<SellingZone>& type);

  bool unlockFromStart = false;
  bool isUnlocked = false;
  bool hasUnlockCondition = true;
  PieceType unlockPieceType = PieceType::Block;
  int unlockPieceAmount = 5;
  engine::Ref<engine::SceneObject> FireStartObj;
  engine::Ref<engine::SceneObject> FireObj;
  engine::Ref<engine::SceneObject> SellingUI;
  engine::Ref<engine::TextLabel> OpenCntText;
  engine::Ref<engine::SceneObject> target;

  int CurrentUnlockAmount() const { return currentUnlockAmount_; }
  bool IsSelling() const { return sellCoroutine_.IsRunning(); }

 protected:
  void OnSetUp() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDeactivate() override;

 private:
  engine::Routine TryUnlockSelling();
  engine::Routine SellCoroutine();
  // Sells one step's quota, Block first, then Wood.
  void SellQuota(GameManager& game, int quota);
  void SpawnResourceEffect();
  void UpdateCountUI();
  void OnSellComplete();
  // Pays what left the bag and notes the sale.
  void PaySale(GameManager& game);

  int currentUnlockAmount_ = 0;
  int leafSellCount_ = 0;
  // Running means a sale is under way; a sale cut short by the zone being
  // hidden leaves it stopped, so the zone sells again when it is back.
  engine::RoutineHandle sellCoroutine_;
  engine::Ref<engine::SceneObject> playerTransform_;
  float sellInterval_ = 0.05f;
};

}  // namespace game
