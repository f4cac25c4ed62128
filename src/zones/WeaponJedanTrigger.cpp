#include "zones/WeaponJedanTrigger.h"

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/GameManager.h"
#include "game/PieceType.h"
#include "game/SceneTags.h"
#include "presentation/LeafVisualEffect.h"
#include "zones/MissingCount.h"

namespace game {

namespace {

constexpr double kGemSeconds = 0.2;
const engine::Vector3 kGemRise{0.0f, 1.0f, 0.0f};
constexpr int kCutSceneSound = 8;

}  // namespace

void WeaponJedanTrigger::Describe(engine::ComponentTypeBuilder<WeaponJedanTrigger>& type) {
  type.Name("WeaponJedanTrigger")
      .Field("weaponNum", &WeaponJedanTrigger::weaponNum)
      .Range(0, 3)
      .Field("Effect", &WeaponJedanTrigger::Effect)
      .Field("Weapon", &WeaponJedanTrigger::Weapon)
      .Field("JedanUI", &WeaponJedanTrigger::JedanUI)
      .Field("getWeapon", &WeaponJedanTrigger::getWeapon)
      .Traced("getWeapon")
      .Field("requiredGems", &WeaponJedanTrigger::requiredGems)
      .Range(0, 10000)
      .State("currentGems", &WeaponJedanTrigger::currentGems_)
      .Traced("currentGems")
      .Field("gemCountText", &WeaponJedanTrigger::gemCountText)
      .Field("gemEffectPrefab", &WeaponJedanTrigger::gemEffectPrefab)
      .Field("gemTargetPoint", &WeaponJedanTrigger::gemTargetPoint)
      .State("playerTransform", &WeaponJedanTrigger::playerTransform_)
      .State("isTriggered", &WeaponJedanTrigger::isTriggered_)
      .Traced("isTriggered")
      .State("uncountedGems", &WeaponJedanTrigger::uncountedGems_)
      .Traced("uncountedGems");
}

void WeaponJedanTrigger::OnSetUp() {
  getWeapon = false;
  UpdateGemUI();
}

void WeaponJedanTrigger::OnTriggerEnter(engine::Collider& other) {
  if (getWeapon || isTriggered_ || !IsPlayer(other)) return;
  isTriggered_ = true;
  playerTransform_ = other.Object();
  TryTrigger(other);
}

// Whatever leaves ends the stay.
void WeaponJedanTrigger::OnTriggerLeave(engine::Collider&) { isTriggered_ = false; }

// The count's routines end with the altar. Ore already taken for gems that
// were never counted goes back to the player, and an altar paid in full
// gives its weapon even when its cut-scene was cut short or never began.
// A hidden altar hears no leave, so the stay ends here.
void WeaponJedanTrigger::OnDeactivate() {
  isTriggered_ = false;
  ReturnUncountedOre();
  cutScene_.Abandon();
  if (!getWeapon && currentGems_ > 0 && currentGems_ >= requiredGems) GrantWeapon();
}

// Gems of an earlier visit still on their way are already paid for, so a
// new visit takes only what nobody has brought yet.
void WeaponJedanTrigger::TryTrigger(engine::Collider& playerCollider) {
  const int need = requiredGems - currentGems_ - uncountedGems_;
  if (need <= 0) return;
  GameManager* game = GameManager::Instance();
  const int count = game != nullptr ? game->DonateOre(need) : 0;
  uncountedGems_ += count;
  StartRoutine(DonateGemEffectCoroutine(count, playerCollider.Object()));
}

engine::Routine WeaponJedanTrigger::DonateGemEffectCoroutine(int count, engine::Ref<engine::SceneObject> player) {
  for (int i = 0; i < count && currentGems_ < requiredGems; ++i) {
    ++currentGems_;
    --uncountedGems_;
    const bool completed = currentGems_ == requiredGems;
    SpawnGemEffect();
    UpdateGemUI();
    co_await engine::Seconds(kGemSeconds);
    if (completed) {
      AltarCutScene::HoldUp(player.Get(), weaponNum);
      engine::SetActive(JedanUI, false);
      StartRoutine(HandleMoneybagSequence());
      co_await engine::Seconds(kGemSeconds);
      co_return;
    }
  }
}

engine::Routine WeaponJedanTrigger::HandleMoneybagSequence() {
  return cutScene_.Play(*this, {Weapon, playerTransform_, kCutSceneSound}, [this] { GrantWeapon(); });
}

void WeaponJedanTrigger::SpawnGemEffect() {
  const engine::SceneObject* prefab = gemEffectPrefab.Get();
  const engine::SceneObject* landing = gemTargetPoint.Get();
  const engine::SceneObject* player = playerTransform_.Get();
  if (prefab == nullptr || landing == nullptr || player == nullptr) return;
  LeafVisualEffect::SendCopy(GetScene(), *prefab, player->GetTransform().Position() + kGemRise,
                             landing->GetTransform().Position() + kGemRise);
}

void WeaponJedanTrigger::UpdateGemUI() { ShowMissing(gemCountText, requiredGems, currentGems_); }

// Set, not raised: the altar's weapon is the one held from now on.
void WeaponJedanTrigger::GrantWeapon() {
  getWeapon = true;
  engine::SetActive(Effect, false);
  GameManager* game = GameManager::Instance();
  if (game == nullptr) return;
  game->weaponLevel = weaponNum;
  GetEngine().GetJournal().Record({"weapon", {{"level", weaponNum}}});
}

void WeaponJedanTrigger::ReturnUncountedOre() {
  if (GameManager* game = GameManager::Instance()) {
    for (int gem = 0; gem < uncountedGems_; ++gem) game->CollectPiece(PieceType::Ore);
  }
  uncountedGems_ = 0;
}

}  // namespace game
