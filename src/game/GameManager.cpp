#include "game/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/InstanceSlot.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/stage/StageManager.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenManager.h"

namespace game {

namespace {

engine::InstanceSlot<GameManager>& Slot() {
  static engine::InstanceSlot<GameManager> slot;
  return slot;
}

}  // namespace

GameManager* GameManager::Instance() { return Slot().Get(); }

namespace {

const std::vector<float> kSpeedValues = {3.0f, 3.4f, 3.7f, 4.0f, 4.2f, 4.4f, 4.6f,
                                         4.8f, 5.0f, 5.2f, 5.4f, 5.6f, 5.8f, 6.0f};
const std::vector<int> kSpeedCosts = {300, 500, 750, 1000, 1500, 2000, 2500, 3000, 4000, 5000, 7000, 9000, 12000, 0};
const std::vector<int> kBagCapacities = {40, 70, 100, 140, 200, 280, 400, 550, 750, 900, 1050, 1200, 1350, 1500};
const std::vector<int> kBagCosts = {50, 90, 140, 250, 350, 500, 1000, 1500, 2000, 3000, 4500, 6000, 7500, 0};
const std::vector<int> kWeaponDamage = {1, 2, 4, 8};

// What the developer switch starts a stage with.
constexpr int kRichGold = 10000000;
constexpr int kRichLevel = 10;
constexpr int kRichWeaponLevel = 2;

constexpr float kGoldCountSeconds = 0.6f;
constexpr int kFrameRate = 30;

}  // namespace

void GameManager::Describe(engine::ComponentTypeBuilder<GameManager>& type) {
  type.Name("GameManager")
      .Field("TextMode", &GameManager::TextMode)
      .Field("GoldText", &GameManager::GoldText)
      .Field("LeafText", &GameManager::LeafText)
      .Field("WoodText", &GameManager::WoodText)
      .Field("OreText", &GameManager::OreText)
      .Field("LeafTextObj", &GameManager::LeafTextObj)
      .Field("WoodTextObj", &GameManager::WoodTextObj)
      .Field("OreTextObj", &GameManager::OreTextObj)
      .Field("BagSlider", &GameManager::BagSlider)
      .Field("BagGage", &GameManager::BagGage)
      .Field("BagCntText", &GameManager::BagCntText)
      .Field("BagFull", &GameManager::BagFull)
      .State("blockPieceCount", &GameManager::blockPieceCount_)
      .Traced("blockPieceCount")
      .State("woodPieceCount", &GameManager::woodPieceCount_)
      .Traced("woodPieceCount")
      .State("orePieceCount", &GameManager::orePieceCount_)
      .Traced("orePieceCount")
      .State("moveSpeed", &GameManager::MoveSpeed)
      .Traced("moveSpeed")
      .State("maxBagCapacity", &GameManager::MaxBagCapacity)
      .Traced("maxBagCapacity")
      // Levels are the state's own: every reset writes them, so what a
      // stage sets here only shows until the stage starts.
      .Field("MAX_LEVEL", &GameManager::MAX_LEVEL)
      .Field("speedLevel", &GameManager::speedLevel)
      .Traced("speedLevel")
      .Field("bagLevel", &GameManager::bagLevel)
      .Traced("bagLevel")
      .State("speedValues", &GameManager::speedValues)
      .State("speedCosts", &GameManager::speedCosts)
      .State("bagCapacities", &GameManager::bagCapacities)
      .State("bagCosts", &GameManager::bagCosts)
      .Field("weaponLevel", &GameManager::weaponLevel)
      .Traced("weaponLevel")
      .State("weaponDamage", &GameManager::weaponDamage)
      .Field("getKey", &GameManager::getKey)
      .Traced("getKey")
      .State("Gold", &GameManager::Gold)
      .Traced("Gold")
      .Field("leafEffectPrefab", &GameManager::leafEffectPrefab)
      .Field("playerTransform", &GameManager::playerTransform)
      .Field("CanvasLocks", &GameManager::CanvasLocks)
      .Field("goldUIEffectPrefab", &GameManager::goldUIEffectPrefab)
      .Field("goldUIEffectPrefab2", &GameManager::goldUIEffectPrefab2)
      .Field("WeaponImage", &GameManager::WeaponImage)
      .Field("WeaponSprites", &GameManager::WeaponSprites)
      .Field("WeaponLevel", &GameManager::WeaponLevel)
      .Field("isBuffActive", &GameManager::isBuffActive)
      .Traced("isBuffActive")
      .Field("buffSlider", &GameManager::buffSlider)
      .Field("resultPopup", &GameManager::resultPopup)
      .Field("SettingPopup", &GameManager::SettingPopup)
      .Operation("HasEnoughGold", &GameManager::HasEnoughGold)
      .Operation("SpendGold", &GameManager::SpendGold)
      .Operation("AddGold", &GameManager::AddGold)
      .Operation("CollectPiece", &GameManager::CollectPiece)
      .Operation("GetPieceCount", &GameManager::GetPieceCount)
      .Operation("GetOreCount", &GameManager::GetOreCount)
      .Operation("GetTotalPieceCount", &GameManager::GetTotalPieceCount)
      .Operation("GetAvailableSpace", &GameManager::GetAvailableSpace)
      .Operation("IsBagFull", &GameManager::IsBagFull)
      .Operation("DonateOre", &GameManager::DonateOre)
      .Operation("DecreasePieceCount", static_cast<void (GameManager::*)(PieceType)>(&GameManager::DecreasePieceCount))
      .Operation("ShouldGiveRewardOnGrassDestroyed", &GameManager::ShouldGiveRewardOnGrassDestroyed)
      .Operation("EndGame", &GameManager::EndGame)
      .Operation("OpenSettingPopup", &GameManager::OpenSettingPopup);
}

void GameManager::OnCreate() {
  if (!Slot().Claim(*this)) {
    GetScene().Destroy(Object());
    return;
  }
  engine::Display& display = GetEngine().GetDisplay();
  display.SetScreenNeverSleeps(true);
  display.SetVSyncCount(0);
  display.SetTargetFrameRate(kFrameRate);
  display.SetRunInBackground(true);
  stageLoaded_ = GetEngine().GetStages().StageLoaded().Connect([this](const std::string&) { DataInit(); });
}

void GameManager::OnSetUp() { DataInit(); }

void GameManager::DataInit() {
  MAX_LEVEL = 13;
  speedLevel = 0;
  bagLevel = 0;
  getKey = false;
  speedValues = kSpeedValues;
  speedCosts = kSpeedCosts;
  bagCapacities = kBagCapacities;
  bagCosts = kBagCosts;
  playerStats.moveSpeed = speedValues[speedLevel];
  playerStats.maxBagCapacity = bagCapacities[bagLevel];
  weaponLevel = 0;
  blockPieceCount_ = woodPieceCount_ = orePieceCount_ = 0;
  gold_ = 0;
  weaponDamage = kWeaponDamage;
  if (TextMode) {
    gold_ = kRichGold;
    speedLevel = kRichLevel;
    bagLevel = kRichLevel;
    weaponLevel = kRichWeaponLevel;
    playerStats.moveSpeed = speedValues[kRichLevel];
    playerStats.maxBagCapacity = bagCapacities[kRichLevel];
  }
  SetGoldText(gold_);
}

void GameManager::SpendGold(int amount) {
  if (HasEnoughGold(amount)) AddGold(-amount);
}

void GameManager::AddGold(int amount) {
  const int start = gold_;
  gold_ += amount;
  if (GoldText.Get() == nullptr) return;
  goldCountTween_.Kill();
  // Bound to the label, so the count dies with it.
  goldCountTween_ = GetEngine()
                        .GetTweens()
                        .Int(&GoldText->Object(), start, gold_, kGoldCountSeconds, [label = GoldText](int value) {
                          if (engine::TextLabel* text = label.Get()) text->SetText(std::to_string(value));
                        })
                        .SetEase(engine::Ease::OutQuad);
}

void GameManager::SetGoldText(int value) {
  if (engine::TextLabel* text = GoldText.Get()) text->SetText(std::to_string(value));
}

template <class Self>
auto* GameManager::CounterOf(Self& self, PieceType type) {
  switch (type) {
    case PieceType::Block:
      return &self.blockPieceCount_;
    case PieceType::Wood:
      return &self.woodPieceCount_;
    case PieceType::Ore:
      return &self.orePieceCount_;
  }
  return static_cast<decltype(&self.blockPieceCount_)>(nullptr);
}

int* GameManager::BagCounterOf(PieceType type) {
  return type == PieceType::Block || type == PieceType::Wood ? CounterOf(*this, type) : nullptr;
}

void GameManager::CollectPiece(PieceType type) {
  if (int* counter = CounterOf(*this, type)) ++*counter;
}

int GameManager::GetPieceCount(PieceType type) const {
  const int* counter = CounterOf(*this, type);
  return counter != nullptr ? *counter : 0;
}

bool GameManager::IsBagFull() const { return !isBuffActive && GetTotalPieceCount() >= playerStats.maxBagCapacity; }

// Taking a negative amount would hand pieces out; it takes nothing.
bool GameManager::ConsumePiece(PieceType type, int amount) {
  int* counter = BagCounterOf(type);
  if (counter == nullptr || amount < 0 || *counter < amount) return false;
  *counter -= amount;
  return true;
}

int GameManager::DonatePiece(PieceType type, int amount) {
  int* counter = BagCounterOf(type);
  if (counter == nullptr) return 0;
  const int taken = std::clamp(amount, 0, *counter);
  *counter -= taken;
  return taken;
}

int GameManager::DonateOre(int maxDonate) {
  const int taken = std::clamp(maxDonate, 0, orePieceCount_);
  orePieceCount_ -= taken;
  return taken;
}

void GameManager::DecreasePieceCount(PieceType type, int count) {
  if (int* counter = CounterOf(*this, type)) *counter = std::max(*counter - std::max(count, 0), 0);
}

void GameManager::DecreasePieceCount(PieceType type) {
  if (int* counter = CounterOf(*this, type); counter != nullptr && *counter > 0) --*counter;
}

bool GameManager::ShouldGiveRewardOnGrassDestroyed() {
  if (++grassRemoveCount_ < 2) return false;
  grassRemoveCount_ = 0;
  return true;
}

void GameManager::EndGame() {
  if (!getKey) return;
  if (engine::SceneObject* popup = resultPopup.Get()) popup->SetActive(true);
}

void GameManager::OpenSettingPopup() {
  if (engine::SceneObject* popup = SettingPopup.Get()) popup->SetActive(true);
}

}  // namespace game
