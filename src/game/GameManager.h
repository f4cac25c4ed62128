#pragma once

#include <memory>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/render/Picture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/PieceType.h"
#include "game/PlayerStats.h"

namespace game {

// The one game state of a stage: pieces in the bag, gold, the speed, bag and
// weapon levels with their tables, the key and the buff. Everything that
// counts goes through here; nothing of it outlives the stage.
class GameManager : public engine::ComponentOf<GameManager> {
 public:
  static void Describe(engine::ComponentTypeBuilder<GameManager>& type);
  static GameManager* Instance();

  // Authored: the developer switch and the interface it writes.
  bool TextMode = false;
  engine::Ref<engine::TextLabel> GoldText;
  engine::Ref<engine::TextLabel> LeafText;
  engine::Ref<engine::TextLabel> WoodText;
  engine::Ref<engine::TextLabel> OreText;
  engine::Ref<engine::SceneObject> LeafTextObj;
  engine::Ref<engine::SceneObject> WoodTextObj;
  engine::Ref<engine::SceneObject> OreTextObj;
  engine::Ref<engine::Slider> BagSlider;
  engine::Ref<engine::Image> BagGage;
  engine::Ref<engine::TextLabel> BagCntText;
  engine::Ref<engine::SceneObject> BagFull;

  PlayerStats playerStats;
  int MAX_LEVEL = 13;
  int speedLevel = 0;
  int bagLevel = 0;
  // Index = current level; the costs are the price of the next level.
  std::vector<float> speedValues;
  std::vector<int> speedCosts;
  std::vector<int> bagCapacities;
  std::vector<int> bagCosts;
  int weaponLevel = 0;
  std::vector<int> weaponDamage;  // one hit, by weapon level
  bool getKey = false;

  engine::Ref<engine::SceneObject> leafEffectPrefab;
  engine::Ref<engine::SceneObject> playerTransform;
  std::vector<engine::Ref<engine::SceneObject>> CanvasLocks;
  engine::Ref<engine::SceneObject> goldUIEffectPrefab;
  engine::Ref<engine::SceneObject> goldUIEffectPrefab2;
  engine::Ref<engine::Image> WeaponImage;
  std::vector<std::shared_ptr<const engine::Picture>> WeaponSprites;
  engine::Ref<engine::TextLabel> WeaponLevel;
  bool isBuffActive = false;
  engine::Ref<engine::Slider> buffSlider;
  engine::Ref<engine::SceneObject> resultPopup;
  engine::Ref<engine::SceneObject> SettingPopup;

  int Gold() const { return gold_; }
  bool HasEnoughGold(int amount) const { return gold_ >= amount; }
  void SpendGold(int amount);
  // Any sign, no bound; the gold label counts from the old value.
  void AddGold(int amount);

  void CollectPiece(PieceType type);
  int GetPieceCount(PieceType type) const;
  int GetOreCount() const { return orePieceCount_; }
  // Block and Wood: what fills the bag.
  int GetTotalPieceCount() const { return blockPieceCount_ + woodPieceCount_; }
  // Negative while the buff has overfilled the bag.
  int GetAvailableSpace() const { return playerStats.maxBagCapacity - GetTotalPieceCount(); }
  bool IsBagFull() const;
  // All or nothing, Block and Wood only.
  bool ConsumePiece(PieceType type, int amount);
  // What there is, up to `amount`; Block and Wood only.
  int DonatePiece(PieceType type, int amount);
  int DonateOre(int maxDonate);
  void DecreasePieceCount(PieceType type, int count);
  void DecreasePieceCount(PieceType type);

  // True on every second call: every second tuft cut down gives a piece.
  bool ShouldGiveRewardOnGrassDestroyed();
  void EndGame();
  void OpenSettingPopup();

  // The state every stage starts from.
  void DataInit();

 protected:
  void OnCreate() override;
  void OnSetUp() override;

 private:
  template <class Self>
  static auto* CounterOf(Self& self, PieceType type);
  // Only what fills the bag can be consumed or donated as pieces.
  int* BagCounterOf(PieceType type);
  void SetGoldText(int value);
  float MoveSpeed() const { return playerStats.moveSpeed; }
  int MaxBagCapacity() const { return playerStats.maxBagCapacity; }

  int blockPieceCount_ = 0;
  int woodPieceCount_ = 0;
  int orePieceCount_ = 0;
  int gold_ = 0;
  int grassRemoveCount_ = 0;
  engine::TweenHandle goldCountTween_;
  engine::Connection stageLoaded_;
};

}  // namespace game
