#include "player/PlayerAttack.h"

#include <algorithm>
#include <cstddef>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/GameManager.h"
#include "game/SceneTags.h"
#include "presentation/AudioManager.h"
#include "presentation/VibrationManager.h"
#include "world/Block.h"
#include "world/Grass.h"
#include "world/Ore.h"
#include "world/Tree.h"

namespace game {

namespace {

constexpr const char* kAttackTrigger = "Attack";
constexpr const char* kAttackOreTrigger = "AttackOre";

constexpr int kSwingSound = 0;
constexpr int kGrassHitSound = 1;
constexpr int kOreHitSound = 2;
constexpr int kHitVibrationMilliseconds = 5;

// Grass and blocks take the damage this long after the impact.
constexpr float kDamageDelaySeconds = 0.05f;
constexpr float kBuffHitSeconds = 0.1f;

// A weapon level beyond the table hits as hard as the table's last weapon.
int WeaponDamage(const GameManager& game) {
  const std::vector<int>& damage = game.weaponDamage;
  if (damage.empty()) return 0;
  const int last = static_cast<int>(damage.size()) - 1;
  return damage[static_cast<std::size_t>(std::clamp(game.weaponLevel, 0, last))];
}

void PlaySound(int index) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(index);
}

void VibrateForHit() {
  const AudioManager* audio = AudioManager::Instance();
  VibrationManager* vibration = VibrationManager::Instance();
  if (audio != nullptr && audio->vibrate == 1 && vibration != nullptr) vibration->Vibrate(kHitVibrationMilliseconds);
}

}  // namespace

void PlayerAttack::Describe(engine::ComponentTypeBuilder<PlayerAttack>& type) {
  type.Name("PlayerAttack")
      .State("animator", &PlayerAttack::animator_)
      .Field("isAttacking", &PlayerAttack::isAttacking)
      .Traced("isAttacking")
      .State("attackInProgress", &PlayerAttack::attackInProgress_)
      .Traced("attackInProgress")
      .State("attackableBlocks", &PlayerAttack::AttackableBlocks)
      .Traced("attackableBlocks")
      .Field("axes", &PlayerAttack::axes)
      .Field("axeEffects", &PlayerAttack::axeEffects)
      .Operation("Hit", &PlayerAttack::Hit)
      .Operation("HitOre", &PlayerAttack::HitOre)
      .Operation("OnAttackEnd", &PlayerAttack::OnAttackEnd)
      .Operation("UpdateWeaponVisual", &PlayerAttack::UpdateWeaponVisual);
}

void PlayerAttack::OnSetUp() { animator_ = Object().GetComponent<engine::Animator>(); }

void PlayerAttack::AddToAttackRange(engine::SceneObject& target) { attackableBlocks_.Add(target); }

void PlayerAttack::RemoveFromAttackRange(engine::SceneObject& target) { attackableBlocks_.Remove(target); }

void PlayerAttack::Hit() { HitSequence(HitMode::Ordinary); }

void PlayerAttack::HitOre() { HitSequence(HitMode::Ore); }

void PlayerAttack::OnAttackEnd() {
  isAttacking = false;
  attackInProgress_ = false;
}

// The effects go with the models: one beyond the last model is left as the
// stage has it, and a stage with fewer effects than models still shows the
// right model.
void PlayerAttack::UpdateWeaponVisual(int weaponLevel) {
  for (std::size_t i = 0; i < axes.size(); ++i) {
    const bool shown = static_cast<int>(i) == weaponLevel;
    engine::SetActive(axes[i], shown);
    if (i < axeEffects.size()) engine::SetActive(axeEffects[i], shown);
  }
}

void PlayerAttack::OnFrame() {
  attackableBlocks_.RemoveGoneAndHidden();
  const GameManager* game = GameManager::Instance();
  if (game == nullptr) return;
  UpdateWeaponVisual(game->weaponLevel);
  if (!CanStartAttack(*game)) return;
  engine::SceneObject& target = *attackableBlocks_.Entries().front();
  if (game->isBuffActive) {
    BuffAttack(target);
  } else if (!attackInProgress_) {
    StartRoutine(DelayedAttack(target));
  }
}

bool PlayerAttack::HasValidTarget() {
  attackableBlocks_.RemoveGoneAndHidden();
  return attackableBlocks_.AnyWorthAttacking();
}

bool PlayerAttack::CanStartAttack(const GameManager& game) const {
  return !attackableBlocks_.Empty() && !isAttacking && !game.IsBagFull();
}

// One frame of preparation, then the kind of the attack follows the target
// that headed the list when it began.
engine::Routine PlayerAttack::DelayedAttack(engine::Ref<engine::SceneObject> target) {
  attackInProgress_ = true;
  co_await engine::NextFrame();
  const GameManager* game = GameManager::Instance();
  if (!HasValidTarget() || isAttacking || game == nullptr || game->IsBagFull()) {
    attackInProgress_ = false;
    co_return;
  }
  const bool ore = target && target->CompareTag(kOreTag);
  if (game->isBuffActive) {
    // The buff never swings at rocks.
    if (ore) {
      attackInProgress_ = false;
    } else {
      BuffHit();
    }
    co_return;
  }
  isAttacking = true;
  if (engine::Animator* animator = animator_.Get()) animator->SetTrigger(ore ? kAttackOreTrigger : kAttackTrigger);
  if (!ore) PlaySound(kSwingSound);
}

// A rock at the head of the list holds the buff's hits back until it leaves.
void PlayerAttack::BuffAttack(const engine::SceneObject& target) {
  if (target.CompareTag(kOreTag) || attackInProgress_) return;
  BuffHit();
}

void PlayerAttack::BuffHit() {
  isAttacking = true;
  attackInProgress_ = true;
  HitSequence(HitMode::Ordinary);
  CallAfter(kBuffHitSeconds, [this] { OnAttackEnd(); });
}

// Every target of one impact is hit in the same frame.
void PlayerAttack::HitSequence(HitMode mode) {
  VibrateForHit();
  attackableBlocks_.RemoveGone();
  const GameManager* game = GameManager::Instance();
  // A hit may destroy what comes later in the order, so each is looked at
  // again when its turn comes.
  for (const engine::Ref<engine::SceneObject>& target : TargetsFromRightToLeft()) {
    if (AttackTargets::IsGone(target)) continue;
    if (mode == HitMode::Ore) {
      HitOreRock(*target);
    } else if (game != nullptr) {
      HitOrdinary(*target, *game);
    }
  }
}

const std::vector<engine::Ref<engine::SceneObject>>& PlayerAttack::TargetsFromRightToLeft() {
  return attackableBlocks_.FromRightToLeft(GetTransform());
}

void PlayerAttack::HitOrdinary(engine::SceneObject& target, const GameManager& game) {
  if (target.CompareTag(kBlockTag)) {
    if (Block* block = AttackTargets::BlockOf(target)) block->TakeDamage(WeaponDamage(game), kDamageDelaySeconds);
  } else if (target.CompareTag(kGrassTag)) {
    Grass* grass = target.GetComponent<Grass>();
    if (grass == nullptr || game.weaponLevel < grass->limitLevel || grass->die) return;
    PlaySound(kGrassHitSound);
    grass->TakeDamage(WeaponDamage(game), kDamageDelaySeconds);
  } else if (target.CompareTag(kTreeTag)) {
    if (Tree* tree = AttackTargets::Living<Tree>(target)) tree->TakeDamage();
  }
}

void PlayerAttack::HitOreRock(engine::SceneObject& target) {
  Ore* ore = target.CompareTag(kOreTag) ? AttackTargets::Living<Ore>(target) : nullptr;
  if (ore == nullptr) return;
  PlaySound(kOreHitSound);
  ore->TakeDamage();
}

}  // namespace game
