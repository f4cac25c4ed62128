#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/render/Picture.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/PieceType.h"
#include "game/PlayerStats.h"
#include "player/PlayerMovement.h"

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
  // Any sign; the gold stops at the ends of int. The gold label counts from
  // the old value.
  void AddGold(int amount);

  void CollectPiece(PieceType type);
  int GetPieceCount(PieceType type) const;
  int GetOreCount() const { return orePieceCount_; }
  // Block and Wood: what fills the bag.
  int GetTotalPieceCount() const;
  // Negative while the buff has overfilled the bag.
  int GetAvailableSpace() const;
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
  // With the key, shows the result popup and reports the stage's end, once.
  void EndGame();
  void OpenSettingPopup();

  // Takes up to `count` pieces for a sale and sends one token from the
  // player to the zone, whatever the number; the caller pays.
  int SellPiece(PieceType type, int count, engine::SceneObject* sellingZoneTransform);
  // One Block piece for one gold at once, with a flying leaf.
  void SellLeaf(engine::SceneObject* sellingZoneTransform);
  // The reward effect pays through GetGold when it has played; without one
  // the gold is paid at once.
  void PlayGoldEffect(int amount);
  void GetGold();
  void OffGoldEffect();
  // The selling effect only plays.
  void PlayGoldEffect2();
  void OffGoldEffect2();

  // Ten seconds of power for the character; one buff at a time.
  void StartBuff(PlayerMovement* player);

  // The bag gauge, its text, its colour and the bag-full mark.
  void UpdateBagUI();

  // The state every stage starts from.
  void DataInit();

 protected:
  void OnCreate() override;
  void OnSetUp() override;
  void OnFrame() override;
  void OnDeactivate() override;

 private:
  // A gauge tween lives 0.3 s, nine frames at the game's rate, so this many
  // are never cut short at that rate, and a zero or tiny frame time cannot
  // pile them up.
  static constexpr std::size_t kGaugeTweenSlots = 10;

  template <class Self>
  static auto* CounterOf(Self& self, PieceType type);
  // Only what fills the bag can be consumed or donated as pieces.
  int* BagCounterOf(PieceType type);
  void SetGoldText(int value);
  void ChangeGoldTo(int value);
  void RecordStageEnd();
  void UpdateLocks();
  void UpdateWeaponPanel();
  void UpdateCounters();
  void TweenGaugeTo(engine::Slider& gauge, float count);
  engine::Routine BuffCoroutine(engine::Ref<PlayerMovement> player);
  void EndBuff(PlayerMovement* player);
  float MoveSpeed() const { return playerStats.moveSpeed; }
  int MaxBagCapacity() const { return playerStats.maxBagCapacity; }

  int blockPieceCount_ = 0;
  int woodPieceCount_ = 0;
  int orePieceCount_ = 0;
  int gold_ = 0;
  int grassRemoveCount_ = 0;
  int goldAmountTemp_ = 0;
  bool stageEndRecorded_ = false;
  engine::TweenHandle goldCountTween_;
  std::array<engine::TweenHandle, kGaugeTweenSlots> gaugeTweens_;
  std::size_t nextGaugeTween_ = 0;
  engine::RoutineHandle buffCoroutine_;
  engine::Ref<PlayerMovement> buffPlayer_;
  engine::Connection stageLoaded_;
};

}  // namespace game
