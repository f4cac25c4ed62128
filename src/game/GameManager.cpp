/*
 * Keeps a stage's running totals and writes them to the interface. Pieces and gold change through
 * the calls here; a change of gold animates its label at once, while OnFrame copies the counts and
 * the weapon level to the locks, weapon panel, counters and bag gauge. DataInit puts the starting
 * values in place, at set-up and again when a stage has loaded, and fills the level tables, so it
 * has to run before anything indexes them. The buff is a routine that StartBuff launches and
 * EndBuff closes, whether its time ran out or the component was deactivated.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/core/GameTime.h"
#include "engine/math/Color.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/InstanceSlot.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/stage/StageManager.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenManager.h"
#include "player/PlayerAttack.h"
#include "presentation/AudioManager.h"
#include "presentation/GoldTextEffect.h"
#include "presentation/LeafVisualEffect.h"
#include "world/ObjectPoolManager.h"

namespace game {

namespace {

// Built on first use, so the order in which static objects of different files are constructed does
// not matter.
engine::InstanceSlot<GameManager>& Slot() {
  static engine::InstanceSlot<GameManager> slot;
  return slot;
}

}  // namespace

GameManager* GameManager::Instance() { return Slot().Get(); }

namespace {

// The four level tables have fourteen entries, for levels 0 to 13, and must stay equally long as
// MAX_LEVEL is 13. Level 0 moves at 3.0, and 300 gold is the price of level 1 at 3.4. The closing
// 0 in the cost tables stands at level 13, which has no next level.
const std::vector<float> kSpeedValues = {3.0f, 3.4f, 3.7f, 4.0f, 4.2f, 4.4f, 4.6f,
                                         4.8f, 5.0f, 5.2f, 5.4f, 5.6f, 5.8f, 6.0f};
const std::vector<int> kSpeedCosts = {300, 500, 750, 1000, 1500, 2000, 2500, 3000, 4000, 5000, 7000, 9000, 12000, 0};
const std::vector<int> kBagCapacities = {40, 70, 100, 140, 200, 280, 400, 550, 750, 900, 1050, 1200, 1350, 1500};
const std::vector<int> kBagCosts = {50, 90, 140, 250, 350, 500, 1000, 1500, 2000, 3000, 4500, 6000, 7500, 0};
// Indexed by weapon levels 0 to 3, so its last index has to agree with kHighestWeaponLevel.
const std::vector<int> kWeaponDamage = {1, 2, 4, 8};

// What the developer switch starts a stage with.
constexpr int kRichGold = 10000000;
constexpr int kRichLevel = 10;
constexpr int kRichWeaponLevel = 2;

constexpr float kGoldCountSeconds = 0.6f;
// Tied to kGaugeTweenSlots in the header: at 60 frames a second a 0.3 s gauge tween would span
// eighteen frames, more than the ten slots hold.
constexpr int kFrameRate = 30;

constexpr int kHighestWeaponLevel = 3;
constexpr const char* kWeaponLevelPrefix = "LV.";

constexpr float kGaugeSeconds = 0.3f;

// The gauge's look by fill: below each bound, its colour; the mark shows
// from the last bound on, before the bag is actually full.
constexpr float kYellowFrom = 0.3f;
constexpr float kOrangeFrom = 0.6f;
constexpr float kRedFrom = 0.8f;
constexpr engine::Color kOrange{1.0f, 0.5f, 0.0f, 1.0f};

struct GaugeLook {
  engine::Color color;
  bool markShown;
};

// The bounds are tested from low to high, and each belongs to the look above it. In a bag of 40,
// 11 pieces are green, 12 yellow, 24 orange, and 32 red with the mark. A ratio over 1, possible
// during the buff, stays red.
GaugeLook GaugeLookAt(float ratio) {
  if (ratio < kYellowFrom) return {engine::Color::Green(), false};
  if (ratio < kOrangeFrom) return {engine::Color::Yellow(), false};
  if (ratio < kRedFrom) return {kOrange, false};
  return {engine::Color::Red(), true};
}

// Tokens leave from above the player's head and land just above the zone.
const engine::Vector3 kSaleTokenRise{0.0f, 3.0f, 0.0f};
const engine::Vector3 kLeafTokenRise{0.0f, 1.0f, 0.0f};
const engine::Vector3 kTokenLandingRise{0.0f, 1.0f, 0.0f};

// Without a default case, a compiler that checks enum switches can point out a piece type added
// later.
std::string TokenPoolTag(PieceType type) {
  switch (type) {
    case PieceType::Block:
      return "LeafVisual";
    case PieceType::Wood:
      return "WoodVisual";
    case PieceType::Ore:
      return "OreVisual";
  }
  return {};
}

// The landing point is worked out once, when the token is sent; what is passed on is a position,
// not the zone.
void SendToken(engine::SceneObject* token, const engine::SceneObject& zone) {
  LeafVisualEffect::Send(token, zone.GetTransform().Position() + kTokenLandingRise);
}

constexpr float kBuffSeconds = 10.0f;
constexpr int kBuffLoopSound = 9;

}  // namespace

// DecreasePieceCount has two overloads, so its entry needs the cast to pick the one without a
// count. The upper limits of 13 and 3 are the last indexes of the level tables and of the weapon
// damage table, and have to change with them.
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
      .Range(0, 13)
      .Field("speedLevel", &GameManager::speedLevel)
      .Range(0, 13)
      .Traced("speedLevel")
      .Field("bagLevel", &GameManager::bagLevel)
      .Range(0, 13)
      .Traced("bagLevel")
      .State("speedValues", &GameManager::speedValues)
      .State("speedCosts", &GameManager::speedCosts)
      .State("bagCapacities", &GameManager::bagCapacities)
      .State("bagCosts", &GameManager::bagCosts)
      .Field("weaponLevel", &GameManager::weaponLevel)
      .Range(0, 3)
      .Traced("weaponLevel")
      .State("weaponDamage", &GameManager::weaponDamage)
      .Field("getKey", &GameManager::getKey)
      .Traced("getKey")
      .State("Gold", &GameManager::Gold)
      .Traced("Gold")
      .Field("leafEffectPrefab", &GameManager::leafEffectPrefab)
      .Field("playerTransform", &GameManager::playerTransform)
      .Field("CanvasLocks", &GameManager::CanvasLocks)
      .State("grassRemoveCount", &GameManager::grassRemoveCount_)
      .Traced("grassRemoveCount")
      .Field("goldUIEffectPrefab", &GameManager::goldUIEffectPrefab)
      .Field("goldUIEffectPrefab2", &GameManager::goldUIEffectPrefab2)
      .Field("WeaponImage", &GameManager::WeaponImage)
      .Field("WeaponSprites", &GameManager::WeaponSprites)
      .Field("WeaponLevel", &GameManager::WeaponLevel)
      .Field("isBuffActive", &GameManager::isBuffActive)
      .Traced("isBuffActive")
      .Field("buffSlider", &GameManager::buffSlider)
      .State("goldAmountTemp", &GameManager::goldAmountTemp_)
      .Traced("goldAmountTemp")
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
      .Operation("OpenSettingPopup", &GameManager::OpenSettingPopup)
      .Operation("PlayGoldEffect", &GameManager::PlayGoldEffect)
      .Operation("GetGold", &GameManager::GetGold)
      .Operation("OffGoldEffect", &GameManager::OffGoldEffect)
      .Operation("PlayGoldEffect2", &GameManager::PlayGoldEffect2)
      .Operation("OffGoldEffect2", &GameManager::OffGoldEffect2)
      .Operation("UpdateBagUI", &GameManager::UpdateBagUI)
      .Operation("DataInit", &GameManager::DataInit);
}

void GameManager::OnCreate() {
  // A second game state fails to claim the slot and removes its own object before it touches the
  // display or subscribes, so the holder of the slot is not disturbed.
  if (!Slot().Claim(*this)) {
    GetScene().Destroy(Object());
    return;
  }
  engine::Display& display = GetEngine().GetDisplay();
  display.SetScreenNeverSleeps(true);
  display.SetVSyncCount(0);
  display.SetTargetFrameRate(kFrameRate);
  display.SetRunInBackground(true);
  // The callback captures this, so the connection is kept in a member and not dropped at the end
  // of the call.
  stageLoaded_ = GetEngine().GetStages().StageLoaded().Connect([this](const std::string&) { DataInit(); });
}

// Fills the tables and starting values without waiting for the stage-loaded signal.
void GameManager::OnSetUp() { DataInit(); }

// A buff cut short by the stage going (or the game state being hidden) is
// ended here: the loop plays on a sound facility that outlives the stage.
void GameManager::OnDeactivate() {
  // Destruction has stopped the routine already; its handle is cleared only
  // by the buff's end.
  if (buffCoroutine_.Id() != engine::RoutineId{}) EndBuff(buffPlayer_.Get());
}

// Can run repeatedly on one instance: it assigns values instead of adding to them, and copies the
// tables afresh from the constants.
void GameManager::DataInit() {
  MAX_LEVEL = 13;
  speedLevel = 0;
  bagLevel = 0;
  getKey = false;
  speedValues = kSpeedValues;
  speedCosts = kSpeedCosts;
  bagCapacities = kBagCapacities;
  bagCosts = kBagCosts;
  // The tables must be filled by now, since the stats are read out of them and an empty vector has
  // no entry 0.
  playerStats.moveSpeed = speedValues[speedLevel];
  playerStats.maxBagCapacity = bagCapacities[bagLevel];
  weaponLevel = 0;
  blockPieceCount_ = woodPieceCount_ = orePieceCount_ = 0;
  gold_ = 0;
  weaponDamage = kWeaponDamage;
  // Overwrites the plain start just written: 10000000 gold, level 10 for speed and bag, and weapon
  // level 2, which deals 4 a hit. The piece counts stay at 0.
  if (TextMode) {
    gold_ = kRichGold;
    speedLevel = kRichLevel;
    bagLevel = kRichLevel;
    weaponLevel = kRichWeaponLevel;
    playerStats.moveSpeed = speedValues[kRichLevel];
    playerStats.maxBagCapacity = bagCapacities[kRichLevel];
  }
  // A count still under way would finish on the gold from before.
  goldCountTween_.Kill();
  // Written straight to the label, without the count-up that ChangeGoldTo gives.
  SetGoldText(gold_);
}

// Gives no sign when the gold falls short: spending 300 out of 250 leaves 250. A caller that hands
// something over in return has to ask HasEnoughGold first.
void GameManager::SpendGold(int amount) {
  if (HasEnoughGold(amount)) ChangeGoldTo(engine::SaturatingSubtract(gold_, amount));
}

// Gold stops at the ends of int: a stage's amounts are bounded, but what a
// long play adds up to is not.
void GameManager::AddGold(int amount) { ChangeGoldTo(engine::SaturatingAdd(gold_, amount)); }

// The total changes at once and only the label takes its time. Going from 100 to 150, gold_ is 150
// immediately, while the text runs through the numbers between for 0.6 s.
void GameManager::ChangeGoldTo(int value) {
  // If a count is still running, the next one begins at the previous total, not at the number the
  // label had reached.
  const int start = gold_;
  gold_ = value;
  if (GoldText.Get() == nullptr) return;
  goldCountTween_.Kill();
  // Bound to the label, so the count dies with it.
  goldCountTween_ = GetEngine()
                        .GetTweens()
                        .Int(&GoldText->Object(), start, gold_, kGoldCountSeconds, [label = GoldText](int value) {
                          // Runs in later frames, so the label is looked up through the captured
                          // Ref on each step. This value is the tween's current number and hides
                          // the function's parameter.
                          if (engine::TextLabel* text = label.Get()) text->SetText(std::to_string(value));
                        })
                        .SetEase(engine::Ease::OutQuad);
}

void GameManager::SetGoldText(int value) {
  if (engine::TextLabel* text = GoldText.Get()) text->SetText(std::to_string(value));
}

// One body serves const and non-const callers: Self is deduced with its constness, so
// GetPieceCount receives a const int* and the methods that change a count receive an int*.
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
  // The cast gives this return the same pointer type as the others; a bare nullptr would not fit
  // the deduced auto*.
  return static_cast<decltype(&self.blockPieceCount_)>(nullptr);
}

// Null for Ore, which does not fill the bag, so ConsumePiece and DonatePiece turn it away with the
// same test that covers an unknown type.
int* GameManager::BagCounterOf(PieceType type) {
  return type == PieceType::Block || type == PieceType::Wood ? CounterOf(*this, type) : nullptr;
}

// Counts without looking at the capacity; a caller that must respect it asks IsBagFull first.
void GameManager::CollectPiece(PieceType type) {
  if (int* counter = CounterOf(*this, type)) *counter = engine::SaturatingAdd(*counter, 1);
}

int GameManager::GetPieceCount(PieceType type) const {
  const int* counter = CounterOf(*this, type);
  return counter != nullptr ? *counter : 0;
}

// During the buff the answer is false whatever the count, so pieces can be gathered past the
// capacity. With 45 in a bag of 40 it turns true as soon as the buff ends.
bool GameManager::IsBagFull() const { return !isBuffActive && GetTotalPieceCount() >= playerStats.maxBagCapacity; }

int GameManager::GetTotalPieceCount() const { return engine::SaturatingAdd(blockPieceCount_, woodPieceCount_); }

// Unlike IsBagFull it takes no notice of the buff: at 40 of 40 it gives 0 even while the buff lets
// more in.
int GameManager::GetAvailableSpace() const {
  return engine::SaturatingSubtract(playerStats.maxBagCapacity, GetTotalPieceCount());
}

// Taking a negative amount would hand pieces out; it takes nothing.
bool GameManager::ConsumePiece(PieceType type, int amount) {
  int* counter = BagCounterOf(type);
  // Tested before anything is taken, so a refusal leaves the count alone: asking for 5 with 3 held
  // returns false and keeps the 3.
  if (counter == nullptr || amount < 0 || *counter < amount) return false;
  *counter -= amount;
  return true;
}

int GameManager::DonatePiece(PieceType type, int amount) {
  int* counter = BagCounterOf(type);
  if (counter == nullptr) return 0;
  // Asking for 5 with 3 held takes 3, and a negative request takes 0. std::clamp needs its upper
  // bound to be no less than its lower, which holds because no method here lets a count fall below
  // zero.
  const int taken = std::clamp(amount, 0, *counter);
  *counter -= taken;
  return taken;
}

// Ore's counterpart to DonatePiece, which refuses ore. The result can be less than was asked for,
// so the caller has to credit the number returned.
int GameManager::DonateOre(int maxDonate) {
  const int taken = std::clamp(maxDonate, 0, orePieceCount_);
  orePieceCount_ -= taken;
  return taken;
}

void GameManager::DecreasePieceCount(PieceType type, int count) {
  // The inner max turns a negative count into 0, so it cannot add pieces; the outer one stops at
  // zero, so 3 less 5 leaves 0.
  if (int* counter = CounterOf(*this, type)) *counter = std::max(*counter - std::max(count, 0), 0);
}

void GameManager::DecreasePieceCount(PieceType type) {
  if (int* counter = CounterOf(*this, type); counter != nullptr && *counter > 0) --*counter;
}

// Asking is what counts, so call it exactly once for each tuft. From 0, the first call makes the
// count 1 and answers false; the second makes it 2, sets it back to 0 and answers true.
bool GameManager::ShouldGiveRewardOnGrassDestroyed() {
  if (++grassRemoveCount_ < 2) return false;
  grassRemoveCount_ = 0;
  return true;
}

void GameManager::EndGame() {
  // Without the key the request is dropped, not remembered; content has to ask again once the key
  // is there.
  if (!getKey) return;
  engine::SetActive(resultPopup, true);
  // The popup is switched on with each successful call, while the journal entry has its own guard
  // against repeats.
  RecordStageEnd();
}

// A stage ends once, however often content asks.
void GameManager::RecordStageEnd() {
  if (stageEndRecorded_) return;
  stageEndRecorded_ = true;
  GetEngine().GetJournal().Record({"stageEnd", {}});
}

void GameManager::OpenSettingPopup() {
  engine::SetActive(SettingPopup, true);
}

// The interface follows the game state every frame; nothing here changes it.
void GameManager::OnFrame() {
  UpdateLocks();
  UpdateWeaponPanel();
  UpdateCounters();
  UpdateBagUI();
}

// Lock i covers a weapon not yet obtained.
void GameManager::UpdateLocks() {
  // A level outside 0 to 3 leaves the locks as they were last set.
  if (weaponLevel < 0 || weaponLevel > kHighestWeaponLevel) return;
  // At level 2, locks 0 and 1 are hidden and lock 2 stays; level 0 shows them all.
  for (std::size_t i = 0; i < CanvasLocks.size(); ++i) engine::SetActive(CanvasLocks[i], weaponLevel <= static_cast<int>(i));
}

// A level without a picture keeps the one shown.
void GameManager::UpdateWeaponPanel() {
  engine::Image* image = WeaponImage.Get();
  if (image != nullptr && weaponLevel >= 0 && static_cast<std::size_t>(weaponLevel) < WeaponSprites.size()) {
    image->picture = WeaponSprites[static_cast<std::size_t>(weaponLevel)];
  }
  if (engine::TextLabel* text = WeaponLevel.Get()) {
    // Levels count from 0 inside and from 1 on screen, so weapon level 0 reads LV.1.
    text->SetText(kWeaponLevelPrefix + std::to_string(engine::SaturatingAdd(weaponLevel, 1)));
  }
}

void GameManager::UpdateCounters() {
  // One row for each piece kind lets a single loop serve all three. The counts are copies, so the
  // table is built anew on each call.
  const struct {
    int count;
    const engine::Ref<engine::SceneObject>& object;
    const engine::Ref<engine::TextLabel>& label;
  } counters[] = {{blockPieceCount_, LeafTextObj, LeafText},
                  {woodPieceCount_, WoodTextObj, WoodText},
                  {orePieceCount_, OreTextObj, OreText}};
  for (const auto& counter : counters) {
    // A kind with no pieces has its whole display hidden, which is why its label is not written at
    // 0.
    engine::SetActive(counter.object, counter.count > 0);
    engine::TextLabel* label = counter.label.Get();
    if (counter.count > 0 && label != nullptr) label->SetText(std::to_string(counter.count));
  }
}

void GameManager::UpdateBagUI() {
  const int count = GetTotalPieceCount();
  const int capacity = playerStats.maxBagCapacity;
  if (engine::Slider* gauge = BagSlider.Get()) {
    // The maximum goes before the value because the slider caps what is written to it: after an
    // upgrade from 40 to 70, the old maximum would hold 55 pieces at 40.
    gauge->SetMaxValue(static_cast<float>(capacity));
    TweenGaugeTo(*gauge, static_cast<float>(count));
  }
  // Shows the exact count at once, even past the capacity, such as 45/40 in the buff; only the
  // gauge glides and stops at full.
  if (engine::TextLabel* text = BagCntText.Get()) text->SetText(std::to_string(count) + "/" + std::to_string(capacity));
  // Taken from the counts, not from the gliding gauge, so the colour can change before the fill
  // gets there.
  const GaugeLook look = GaugeLookAt(static_cast<float>(count) / static_cast<float>(capacity));
  if (engine::Image* fill = BagGage.Get()) fill->color = look.color;
  engine::SetActive(BagFull, look.markShown);
}

// A new tween every frame, the earlier ones left running. The newest moves
// last and starts from what the one before it wrote, so it alone decides
// what shows, and dropping the oldest beyond the slots changes nothing.
void GameManager::TweenGaugeTo(engine::Slider& gauge, float count) {
  // The slots form a ring. The index runs from 0 to 9 and wraps, so once all are filled the handle
  // found here belongs to the tween started ten calls earlier, the oldest one.
  engine::TweenHandle& slot = gaugeTweens_[nextGaugeTween_];
  nextGaugeTween_ = (nextGaugeTween_ + 1) % gaugeTweens_.size();
  slot.Kill();
  // The callbacks run after this call has returned, so they hold a Ref they can test instead of
  // the reference passed in.
  const engine::Ref<engine::Slider> target(gauge);
  slot = GetEngine()
             .GetTweens()
             .FloatTo(
                 &gauge.Object(), [target] { return target ? target->Value() : 0.0f; },
                 [target](float value) {
                   if (engine::Slider* slider = target.Get()) slider->SetValue(value);
                 },
                 count, kGaugeSeconds)
             .SetEase(engine::Ease::OutCubic);
}

int GameManager::SellPiece(PieceType type, int count, engine::SceneObject* sellingZoneTransform) {
  int* counter = CounterOf(*this, type);
  if (counter == nullptr || count <= 0 || *counter <= 0) return 0;
  // Asked for 10 with 4 held, it sells 4 and returns 4; the caller has to pay by this number, not
  // by its request.
  const int sold = std::min(count, *counter);
  *counter -= sold;
  const engine::SceneObject* player = playerTransform.Get();
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  // The pieces are already taken, so a missing player, zone or pool costs only the flying token
  // and the sale still counts in full.
  if (player == nullptr || sellingZoneTransform == nullptr || pool == nullptr) return sold;
  SendToken(pool->SpawnFromPool(TokenPoolTag(type), player->GetTransform().Position() + kSaleTokenRise,
                                engine::Quaternion::Identity()),
            *sellingZoneTransform);
  return sold;
}

void GameManager::SellLeaf(engine::SceneObject* sellingZoneTransform) {
  if (blockPieceCount_ <= 0) return;
  // Piece and gold change hands before the prefab, player and zone are looked at, so the sale
  // stands even when no leaf can fly.
  --blockPieceCount_;
  AddGold(1);
  const engine::SceneObject* prefab = leafEffectPrefab.Get();
  const engine::SceneObject* player = playerTransform.Get();
  if (prefab == nullptr || player == nullptr || sellingZoneTransform == nullptr) return;
  // Creates a new object for each leaf, unlike SellPiece, which draws its tokens from the pool.
  SendToken(&GetScene().Instantiate(*prefab, player->GetTransform().Position() + kLeafTokenRise,
                                    engine::Quaternion::Identity()),
            *sellingZoneTransform);
}

// A waiting amount is replaced, not added to.
void GameManager::PlayGoldEffect(int amount) {
  // Has to be stored before the effect is shown or GetGold is called, since GetGold takes no
  // argument and pays whatever is waiting here.
  goldAmountTemp_ = amount;
  if (engine::SceneObject* effect = goldUIEffectPrefab.Get()) {
    effect->SetActive(true);
  } else {
    GetGold();
  }
}

void GameManager::GetGold() {
  AddGold(goldAmountTemp_);
  if (GoldTextEffect* gain = GoldTextEffect::Instance()) gain->ShowGain(goldAmountTemp_);
  // Cleared only after both uses above; a further call then adds 0 until another amount is stored.
  goldAmountTemp_ = 0;
}

void GameManager::OffGoldEffect() { engine::SetActive(goldUIEffectPrefab, false); }

// Showing it while it shows changes nothing: a sale of many steps plays it
// once unless it ends in between.
void GameManager::PlayGoldEffect2() { engine::SetActive(goldUIEffectPrefab2, true); }

void GameManager::OffGoldEffect2() { engine::SetActive(goldUIEffectPrefab2, false); }

// Hidden, the game state could not count the buff down and it would never
// end.
void GameManager::StartBuff(PlayerMovement* player) {
  // A request during a running buff is dropped, neither queued nor used to restart the ten
  // seconds.
  if (isBuffActive || !IsActive()) return;
  // Raised before the routine starts, so from here on IsBagFull answers false and a second
  // StartBuff is refused.
  isBuffActive = true;
  GetEngine().GetJournal().Record({"buffStart", {}});
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFXManually(kBuffLoopSound, true);
  // A swing under way no longer holds the buff's hits back.
  PlayerAttack* attack = player != nullptr ? player->Object().GetComponent<PlayerAttack>() : nullptr;
  if (attack != nullptr) attack->OnAttackEnd();
  StopRoutine(buffCoroutine_);
  // Kept outside the routine so that OnDeactivate can still end the buff for this character once
  // the routine has been stopped.
  buffPlayer_ = player;
  buffCoroutine_ = StartRoutine(BuffCoroutine(buffPlayer_));
}

// Counted in frame time from the frame it starts in.
engine::Routine GameManager::BuffCoroutine(engine::Ref<PlayerMovement> player) {
  float timer = kBuffSeconds;
  if (engine::Slider* gauge = buffSlider.Get()) {
    // The maximum goes first here too: with the slider's default range of 0 to 1, a value of 10
    // would be capped to 1.
    gauge->SetMaxValue(kBuffSeconds);
    gauge->SetValue(kBuffSeconds);
    gauge->Object().SetActive(true);
  }
  if (PlayerMovement* movement = player.Get()) movement->PlayBuffAnimation();
  // Each pass takes off the current frame's time and then waits, about 300 passes at a steady 30
  // frames a second. The last one can carry the timer below zero; the slider caps that to its
  // range.
  while (timer > 0) {
    timer -= GetTime().DeltaTime();
    if (engine::Slider* gauge = buffSlider.Get()) gauge->SetValue(timer);
    co_await engine::NextFrame();
  }
  // The character is looked up again after the wait, as it may be gone by now; EndBuff accepts
  // null.
  EndBuff(player.Get());
}

// Shared by both ways out, the routine running its course and OnDeactivate cutting it short. A
// null player skips only the character's own part; the flag, sound, gauge and handles are dealt
// with regardless.
void GameManager::EndBuff(PlayerMovement* player) {
  isBuffActive = false;
  if (AudioManager* audio = AudioManager::Instance()) audio->StopManualSFX();
  if (player != nullptr) player->EndBuff();
  if (engine::Slider* gauge = buffSlider.Get()) gauge->Object().SetActive(false);
  // The empty handle tells OnDeactivate that no buff is left to end; without this, a later
  // deactivation would go through the whole ending again.
  buffCoroutine_.Reset();
  buffPlayer_.Reset();
}

}  // namespace game
