/*
 * Takes payment for a bridge one piece at a time, then reveals its parts in turn. A player's touch
 * starts a paying routine, which charges GameManager, sends off a token and refreshes the counter
 * for each piece. The first such routine to find the price met clears the signs and locks and
 * starts the building routine, during which touches are ignored. The amount paid lives in the
 * component, so successive or overlapping visits add to one total.
 */
#include "zones/BridgeBuilderZone.h"

#include "engine/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenManager.h"
#include "game/GameManager.h"
#include "game/SceneTags.h"
#include "presentation/AudioManager.h"
#include "presentation/LeafVisualEffect.h"
#include "zones/MissingCount.h"

namespace game {

namespace {

constexpr float kPaymentSeconds = 0.1f;
constexpr float kBeforeOpeningSeconds = 0.2f;
constexpr float kGrowSeconds = 0.4f;
// Shorter than kGrowSeconds, so neighbouring parts grow at the same time: five parts start at
// about 0, 0.2, 0.4, 0.6 and 0.8 s.
constexpr float kPieceIntervalSeconds = 0.2f;
constexpr float kBurstSeconds = 2.0f;
constexpr int kPieceSound = 6;
const engine::Vector3 kTokenStart{0, 1, 0};
const engine::Vector3 kTokenLanding{0, 0.5f, 0};
const engine::Vector3 kBurstRise{0, 0.3f, 0};

// The first, third and fifth parts sound; more would be a din.
bool SoundsAt(int index) { return index == 0 || index == 2 || index == 4; }

}  // namespace

void BridgeBuilderZone::Describe(engine::ComponentTypeBuilder<BridgeBuilderZone>& type) {
  type.Name("BridgeBuilderZone")
      .Field("bridgePieces", &BridgeBuilderZone::bridgePieces)
      .Field("buildEffect", &BridgeBuilderZone::buildEffect)
      .Field("bridgeZoneUI", &BridgeBuilderZone::bridgeZoneUI)
      .Field("resourceTargetPoint", &BridgeBuilderZone::resourceTargetPoint)
      .Field("requiredType", &BridgeBuilderZone::requiredType)
      .Field("requiredAmount", &BridgeBuilderZone::requiredAmount)
      .Range(0, 10000)
      .State("currentAmount", &BridgeBuilderZone::currentAmount_)
      .Traced("currentAmount")
      .Field("woodEffectPrefab", &BridgeBuilderZone::woodEffectPrefab)
      .Field("blockEffectPrefab", &BridgeBuilderZone::blockEffectPrefab)
      .Field("countText", &BridgeBuilderZone::countText)
      .Field("ZoneUi", &BridgeBuilderZone::ZoneUi)
      .Field("Lock1", &BridgeBuilderZone::Lock1)
      .Field("Lock2", &BridgeBuilderZone::Lock2)
      .State("playerTransform", &BridgeBuilderZone::playerTransform_)
      .State("isBuilding", &BridgeBuilderZone::isBuilding_)
      .Traced("isBuilding")
      .Field("buildPopEffectPrefab", &BridgeBuilderZone::buildPopEffectPrefab);
}

void BridgeBuilderZone::OnSetUp() {
  UpdateCountUI();
  for (const engine::Ref<engine::SceneObject>& piece : bridgePieces) engine::SetActive(piece, false);
}

void BridgeBuilderZone::OnTriggerEnter(engine::Collider& other) {
  // A touch while an earlier visit is still paying passes this test and starts a second paying
  // routine.
  if (isBuilding_ || !IsPlayer(other)) return;
  playerTransform_ = other.Object();
  if (requiredAmount - currentAmount_ > 0) StartRoutine(DonateResourceCoroutine());
}

engine::Routine BridgeBuilderZone::DonateResourceCoroutine() {
  // No wait lies between this test, the charge and the increment, so overlapping routines cannot
  // pay past the price: at 4 of 5, one takes the last piece and the other finds 5 at its next
  // test.
  while (currentAmount_ < requiredAmount) {
    GameManager* game = GameManager::Instance();
    // Paid so far stays paid; the next visit goes on from there.
    if (game == nullptr || !game->ConsumePiece(requiredType, 1)) co_return;
    ++currentAmount_;
    SpawnResourceEffect();
    UpdateCountUI();
    co_await engine::Seconds(kPaymentSeconds);
  }
  if (wayOpening_) co_return;
  // Set before the wait below: a second paying routine could otherwise get past the check during
  // those 0.2 s and build the bridge again.
  wayOpening_ = true;
  co_await engine::Seconds(kBeforeOpeningSeconds);
  OpenTheWay();
  StartRoutine(BuildBridgeSequence());
}

void BridgeBuilderZone::OpenTheWay() {
  engine::SetActive(bridgeZoneUI, false);
  engine::SetActive(Lock1, false);
  engine::SetActive(Lock2, false);
  engine::SetActive(ZoneUi, false);
}

engine::Routine BridgeBuilderZone::BuildBridgeSequence() {
  isBuilding_ = true;
  GetEngine().GetJournal().Record({"bridge", {{"name", Object().Name()}}});
  for (std::size_t i = 0; i < bridgePieces.size(); ++i) {
    engine::SceneObject* piece = bridgePieces[i].Get();
    // An empty entry costs no wait but still counts in i, so sounds follow list positions: with
    // entry 2 empty, only entries 0 and 4 can sound.
    if (piece == nullptr) continue;
    ShowBridgePiece(*piece, static_cast<int>(i));
    co_await engine::Seconds(kPieceIntervalSeconds);
  }
  // Runs one interval after the last part started, while that part still has about 0.2 s to grow.
  // A false isBuilding_ therefore does not mean the scaling has finished.
  engine::SetActive(buildEffect, false);
  isBuilding_ = false;
}

// Pops up from nothing, overshooting a little; laid out at unit scale, so it
// ends there whatever scale it had.
void BridgeBuilderZone::ShowBridgePiece(engine::SceneObject& piece, int index) {
  // Shrunk before it is switched on, so the part does not show at its old size ahead of the tween.
  piece.GetTransform().SetLocalScale(engine::Vector3::Zero());
  piece.SetActive(true);
  GetEngine().GetTweens().Scale(piece, engine::Vector3::One(), kGrowSeconds).SetEase(engine::Ease::OutBack);
  SpawnBridgeEffect(piece.GetTransform().Position());
  if (!SoundsAt(index)) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(kPieceSound);
}

void BridgeBuilderZone::SpawnResourceEffect() {
  engine::SceneObject* landing = resourceTargetPoint.Get();
  engine::SceneObject* player = playerTransform_.Get();
  engine::SceneObject* token = (requiredType == PieceType::Wood ? woodEffectPrefab : blockEffectPrefab).Get();
  // The piece is already charged by now, so a missing end point or prefab costs only the token's
  // flight, not the payment.
  if (landing == nullptr || player == nullptr || token == nullptr) return;
  LeafVisualEffect::SendCopy(GetScene(), *token, player->GetTransform().Position() + kTokenStart,
                             landing->GetTransform().Position() + kTokenLanding);
}

void BridgeBuilderZone::UpdateCountUI() { ShowMissing(countText, requiredAmount, currentAmount_); }

void BridgeBuilderZone::SpawnBridgeEffect(const engine::Vector3& position) {
  const engine::SceneObject* burst = buildPopEffectPrefab.Get();
  if (burst == nullptr) return;
  // The delayed destroy is set as the copy is made, so no reference to the burst has to be kept.
  GetScene().Destroy(GetScene().Instantiate(*burst, position + kBurstRise, engine::Quaternion::Identity()),
                     kBurstSeconds);
}

}  // namespace game
