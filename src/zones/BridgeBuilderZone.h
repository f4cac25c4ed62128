#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"
#include "game/PieceType.h"

namespace game {

// Where a bridge is missing. Each visit pays in what the bag holds of the
// bridge's kind, a piece every 0.1 s, over as many visits as it takes; once
// the price is paid the signs and locks go and the bridge pops up part by
// part.
class BridgeBuilderZone : public engine::ComponentOf<BridgeBuilderZone> {
 public:
  static void Describe(engine::ComponentTypeBuilder<BridgeBuilderZone>& type);

  std::vector<engine::Ref<engine::SceneObject>> bridgePieces;
  engine::Ref<engine::SceneObject> buildEffect;
  engine::Ref<engine::SceneObject> bridgeZoneUI;
  engine::Ref<engine::SceneObject> resourceTargetPoint;
  PieceType requiredType = PieceType::Wood;
  int requiredAmount = 5;
  engine::Ref<engine::SceneObject> woodEffectPrefab;
  engine::Ref<engine::SceneObject> blockEffectPrefab;
  engine::Ref<engine::TextLabel> countText;
  engine::Ref<engine::SceneObject> ZoneUi;
  engine::Ref<engine::SceneObject> Lock1;
  engine::Ref<engine::SceneObject> Lock2;
  engine::Ref<engine::SceneObject> buildPopEffectPrefab;

  int CurrentAmount() const { return currentAmount_; }
  bool IsBuilding() const { return isBuilding_; }

 protected:
  void OnSetUp() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine DonateResourceCoroutine();
  engine::Routine BuildBridgeSequence();
  void OpenTheWay();
  void ShowBridgePiece(engine::SceneObject& piece, int index);
  void SpawnResourceEffect();
  void UpdateCountUI();
  void SpawnBridgeEffect(const engine::Vector3& position);

  int currentAmount_ = 0;
  bool isBuilding_ = false;
  // Two visits may pay side by side; only the routine that first finds the
  // price paid opens the way, so the bridge is built once.
  bool wayOpening_ = false;
  engine::Ref<engine::SceneObject> playerTransform_;
};

}  // namespace game
