/*
 * Sells the player's bag for gold, once the zone has been paid for if it starts locked. An entry
 * into the trigger takes one of two paths: a locked zone starts a routine that takes its price and
 * then opens it in timed stages, an open one starts a routine that sells in steps. Sold pieces add
 * up in leafSellCount_, and the gold is paid from that count in one sum, at the end of the sale or
 * when the zone goes away. Both places zero the count after paying, or the same pieces would be
 * paid twice.
 */
#include "zones/SellingZone.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "game/GameManager.h"
#include "game/SceneTags.h"
#include "presentation/AudioManager.h"
#include "presentation/GoldTextEffect.h"
#include "presentation/LeafVisualEffect.h"
#include "world/ObjectPoolManager.h"
#include "zones/MissingCount.h"

namespace game {

namespace {

// With the default sellInterval_ of 0.05 the steps wait about half a second in all, however full
// the bag is.
constexpr int kMostSteps = 10;
// The count of the bag and the sale both go through this list, so a quota never asks for a type
// that is not sold.
constexpr std::array<PieceType, 2> kSoldTypes = {PieceType::Block, PieceType::Wood};
constexpr float kPaymentSeconds = 0.1f;
constexpr float kBeforeUnlockSeconds = 0.5f;
constexpr float kBeforeIgnitionSeconds = 0.2f;
constexpr float kBeforeFireSeconds = 0.5f;
constexpr int kPayoutSound = 3;
const engine::Vector3 kTokenStart{0, 1, 0};
const engine::Vector3 kTokenLanding{0, 0.5f, 0};

}  // namespace

void SellingZone::Describe(engine::ComponentTypeBuilder<SellingZone>& type) {
  type.Name("SellingZone")
      .Field("unlockFromStart", &SellingZone::unlockFromStart)
      .Field("isUnlocked", &SellingZone::isUnlocked)
      .Traced("isUnlocked")
      .Field("hasUnlockCondition", &SellingZone::hasUnlockCondition)
      .Field("unlockPieceType", &SellingZone::unlockPieceType)
      .Field("unlockPieceAmount", &SellingZone::unlockPieceAmount)
      .Range(0, 10000)
      .State("currentUnlockAmount", &SellingZone::currentUnlockAmount_)
      .Traced("currentUnlockAmount")
      .Field("FireStartObj", &SellingZone::FireStartObj)
      .Field("FireObj", &SellingZone::FireObj)
      .Field("SellingUI", &SellingZone::SellingUI)
      .Field("OpenCntText", &SellingZone::OpenCntText)
      .Field("target", &SellingZone::target)
      .State("leafSellCount", &SellingZone::leafSellCount_)
      .Traced("leafSellCount")
      .State("isSelling", &SellingZone::IsSelling)
      .Traced("isSelling")
      .State("sellInterval", &SellingZone::sellInterval_);
}

void SellingZone::OnSetUp() {
  // Overwrites whatever value the field was given; the two settings alone decide how the zone
  // starts.
  isUnlocked = unlockFromStart || !hasUnlockCondition;
  engine::SetActive(FireObj, isUnlocked);
  engine::SetActive(SellingUI, !isUnlocked);
  engine::SetActive(FireStartObj, false);
  ShowMissing(OpenCntText, unlockPieceAmount, 0);
}

void SellingZone::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  engine::SceneObject& entering = other.Object();
  if (!isUnlocked) {
    // The visit that pays for the zone never sells: the player comes back
    // once the fire is lit.
    playerTransform_ = entering;
    StartRoutine(TryUnlockSelling());
    return;
  }
  // A second run would zero leafSellCount_ while the first still has unpaid pieces in it.
  if (!sellCoroutine_.IsRunning()) sellCoroutine_ = StartRoutine(SellCoroutine());
}

// A sale cut short by the zone going away (its routine ends with it) still
// pays for what has left the bag.
void SellingZone::OnDeactivate() {
  if (leafSellCount_ <= 0) return;
  if (GameManager* game = GameManager::Instance()) PaySale(*game);
  leafSellCount_ = 0;
}

engine::Routine SellingZone::TryUnlockSelling() {
  // Once the price is paid, a later visit to a zone still locked skips this loop and goes straight
  // to the unlocking.
  while (currentUnlockAmount_ < unlockPieceAmount) {
    GameManager* game = GameManager::Instance();
    // Paid so far stays paid; the next visit goes on from there.
    if (game == nullptr || !game->ConsumePiece(unlockPieceType, 1)) co_return;
    ++currentUnlockAmount_;
    SpawnResourceEffect();
    UpdateCountUI();
    co_await engine::Seconds(kPaymentSeconds);
  }
  co_await engine::Seconds(kBeforeUnlockSeconds);
  // From here an entry starts a sale, although FireObj is lit only 0.7 seconds later.
  isUnlocked = true;
  GetEngine().GetJournal().Record({"unlock", {{"name", Object().Name()}}});
  engine::SetActive(SellingUI, false);
  co_await engine::Seconds(kBeforeIgnitionSeconds);
  engine::SetActive(FireStartObj, true);
  co_await engine::Seconds(kBeforeFireSeconds);
  engine::SetActive(FireObj, true);
}

void SellingZone::SpawnResourceEffect() {
  engine::SceneObject* landing = target.Get();
  engine::SceneObject* player = playerTransform_.Get();
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  // The piece is already paid when this runs, so a missing object costs only the effect.
  if (landing == nullptr || player == nullptr || pool == nullptr) return;
  const char* tag = unlockPieceType == PieceType::Wood ? "WoodVisual" : "LeafVisual";
  LeafVisualEffect::Send(
      pool->SpawnFromPool(tag, player->GetTransform().Position() + kTokenStart, engine::Quaternion::Identity()),
      landing->GetTransform().Position() + kTokenLanding);
}

void SellingZone::UpdateCountUI() { ShowMissing(OpenCntText, unlockPieceAmount, currentUnlockAmount_); }

// What is in the bag when the sale starts is sold; pieces that arrive while
// it runs wait for the next one.
engine::Routine SellingZone::SellCoroutine() {
  leafSellCount_ = 0;
  const GameManager* game = GameManager::Instance();
  int total = 0;
  for (const PieceType type : kSoldTypes) total += game != nullptr ? game->GetPieceCount(type) : 0;
  if (total <= 0) co_return;
  // The return above leaves total at 1 or more, so there is at least one step and the division
  // below never meets zero.
  const int visualSteps = std::min(total, kMostSteps);
  const int baseAmount = total / visualSteps;
  // The first steps carry the remainder: 23 pieces make ten steps with a base of 2 and 3 left
  // over, so three steps of 3 and seven of 2.
  const int remainder = total - baseAmount * visualSteps;
  for (int step = 0; step < visualSteps; ++step) {
    // Looked up afresh in each step, since the manager may have gone during the wait.
    if (GameManager* current = GameManager::Instance()) {
      current->PlayGoldEffect2();
      SellQuota(*current, baseAmount + (step < remainder ? 1 : 0));
    }
    co_await engine::Seconds(sellInterval_);
  }
  OnSellComplete();
}

// With 1 Block and 5 Wood in the bag, a quota of 3 takes the Block and then 2 Wood. Passes repeat
// while SellPiece takes less than asked, and a pass that takes nothing ends the loop, so a bag
// that runs short cannot keep it going.
void SellingZone::SellQuota(GameManager& game, int quota) {
  int sold = 0;
  bool soldInPass = true;
  while (sold < quota && soldInPass) {
    soldInPass = false;
    for (const PieceType type : kSoldTypes) {
      const int inBag = game.GetPieceCount(type);
      if (inBag <= 0) continue;
      const int taken = game.SellPiece(type, std::min(inBag, quota - sold), target.Get());
      sold += taken;
      leafSellCount_ = engine::SaturatingAdd(leafSellCount_, taken);
      soldInPass = soldInPass || taken > 0;
      if (sold >= quota) break;
    }
  }
}

void SellingZone::PaySale(GameManager& game) {
  game.AddGold(leafSellCount_);
  GetEngine().GetJournal().Record({"sale", {{"gold", leafSellCount_}}});
}

void SellingZone::OnSellComplete() {
  if (leafSellCount_ > 0) {
    if (GameManager* game = GameManager::Instance()) PaySale(*game);
    if (GoldTextEffect* gain = GoldTextEffect::Instance()) gain->ShowGain(leafSellCount_);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(kPayoutSound);
  }
  // Cleared last, because the payment and the gold text both read it.
  leafSellCount_ = 0;
}

}  // namespace game
