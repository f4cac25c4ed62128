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

// A destroyed object counts as missing from the moment it is destroyed.
bool IsGone(const engine::Ref<engine::SceneObject>& entry) {
  const engine::SceneObject* object = entry.Get();
  return object == nullptr || object->IsPendingDestroy();
}

bool IsGoneOrHidden(const engine::Ref<engine::SceneObject>& entry) {
  return IsGone(entry) || !entry->ActiveInHierarchy();
}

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

void ShowOnlyAt(const std::vector<engine::Ref<engine::SceneObject>>& objects, int shown) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (engine::SceneObject* object = objects[i].Get()) object->SetActive(static_cast<int>(i) == shown);
  }
}

}  // namespace

void PlayerAttack::Describe(engine::ComponentTypeBuilder<PlayerAttack>& type) {
  type.Name("PlayerAttack")
      .State("animator", &PlayerAttack::animator_)
      .Field("isAttacking", &PlayerAttack::isAttacking)
      .Traced("isAttacking")
      .State("attackInProgress", &PlayerAttack::attackInProgress_)
      .Traced("attackInProgress")
      .State("attackableBlocks", &PlayerAttack::attackableBlocks_)
      .Traced("attackableBlocks")
      .Field("axes", &PlayerAttack::axes)
      .Field("axeEffects", &PlayerAttack::axeEffects)
      .Operation("Hit", &PlayerAttack::Hit)
      .Operation("HitOre", &PlayerAttack::HitOre)
      .Operation("OnAttackEnd", &PlayerAttack::OnAttackEnd)
      .Operation("UpdateWeaponVisual", &PlayerAttack::UpdateWeaponVisual);
}

void PlayerAttack::OnSetUp() { animator_ = Object().GetComponent<engine::Animator>(); }

void PlayerAttack::AddToAttackRange(engine::SceneObject& target) {
  if (std::find(attackableBlocks_.begin(), attackableBlocks_.end(), engine::Ref(target)) == attackableBlocks_.end()) {
    attackableBlocks_.emplace_back(target);
  }
}

void PlayerAttack::RemoveFromAttackRange(engine::SceneObject& target) {
  std::erase(attackableBlocks_, engine::Ref(target));
}

void PlayerAttack::Hit() { HitSequence(HitMode::Ordinary); }

void PlayerAttack::HitOre() { HitSequence(HitMode::Ore); }

void PlayerAttack::OnAttackEnd() {
  isAttacking = false;
  attackInProgress_ = false;
}

// Each list over its own length: a stage with fewer effects than models
// still shows the right model.
void PlayerAttack::UpdateWeaponVisual(int weaponLevel) {
  ShowOnlyAt(axes, weaponLevel);
  ShowOnlyAt(axeEffects, weaponLevel);
}

void PlayerAttack::OnFrame() {
  RemoveGoneTargets();
  const GameManager* game = GameManager::Instance();
  if (game == nullptr) return;
  UpdateWeaponVisual(game->weaponLevel);
  if (!CanStartAttack(*game)) return;
  engine::SceneObject& target = *attackableBlocks_.front();
  if (game->isBuffActive) {
    BuffAttack(target);
  } else if (!attackInProgress_) {
    StartRoutine(DelayedAttack(target));
  }
}

void PlayerAttack::RemoveGoneTargets() { std::erase_if(attackableBlocks_, IsGoneOrHidden); }

void PlayerAttack::RemoveDestroyedTargets() { std::erase_if(attackableBlocks_, IsGone); }

// A dead tuft or a block counts whatever its state; a tree or a rock only
// while it has health.
bool PlayerAttack::HasValidTarget() {
  RemoveGoneTargets();
  return std::any_of(attackableBlocks_.begin(), attackableBlocks_.end(),
                     [](const engine::Ref<engine::SceneObject>& entry) {
                       const engine::SceneObject& object = *entry;
                       if (object.CompareTag(kBlockTag) || object.CompareTag(kGrassTag)) return true;
                       if (object.CompareTag(kTreeTag)) return Living<Tree>(object) != nullptr;
                       return object.CompareTag(kOreTag) && Living<Ore>(object) != nullptr;
                     });
}

bool PlayerAttack::CanStartAttack(const GameManager& game) const {
  return !attackableBlocks_.empty() && !isAttacking && !game.IsBagFull();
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
  RemoveDestroyedTargets();
  const GameManager* game = GameManager::Instance();
  // A hit may destroy what comes later in the order, so each is looked at
  // again when its turn comes.
  for (const engine::Ref<engine::SceneObject>& target : TargetsFromRightToLeft()) {
    if (IsGone(target)) continue;
    if (mode == HitMode::Ore) {
      HitOreRock(*target);
    } else if (game != nullptr) {
      HitOrdinary(*target, *game);
    }
  }
}

// By the direction of each target as seen from the character, projected on
// its right: the rightmost first. Targets level with one another keep the
// order they were registered in.
const std::vector<engine::Ref<engine::SceneObject>>& PlayerAttack::TargetsFromRightToLeft() {
  const engine::Vector3 right = GetTransform().Right();
  const engine::Vector3 centre = GetTransform().Position();
  placedTargets_.clear();
  for (const engine::Ref<engine::SceneObject>& entry : attackableBlocks_) {
    if (IsGone(entry)) continue;
    const engine::Vector3 direction = (entry->GetTransform().Position() - centre).Normalized();
    placedTargets_.push_back({engine::Vector3::Dot(direction, right), placedTargets_.size(), entry});
  }
  // A stable sort would take a buffer every swing; the registration order
  // breaks ties instead.
  std::sort(placedTargets_.begin(), placedTargets_.end(), [](const PlacedTarget& a, const PlacedTarget& b) {
    if (a.lateral != b.lateral) return a.lateral > b.lateral;
    return a.registered < b.registered;
  });
  hitOrder_.clear();
  for (const PlacedTarget& entry : placedTargets_) hitOrder_.push_back(entry.target);
  return hitOrder_;
}

void PlayerAttack::HitOrdinary(engine::SceneObject& target, const GameManager& game) {
  if (target.CompareTag(kBlockTag)) {
    engine::SceneObject* parent = target.Parent();
    if (Block* block = parent != nullptr ? parent->GetComponent<Block>() : nullptr) {
      block->TakeDamage(WeaponDamage(game), kDamageDelaySeconds);
    }
  } else if (target.CompareTag(kGrassTag)) {
    Grass* grass = target.GetComponent<Grass>();
    if (grass == nullptr || game.weaponLevel < grass->limitLevel || grass->die) return;
    PlaySound(kGrassHitSound);
    grass->TakeDamage(WeaponDamage(game), kDamageDelaySeconds);
  } else if (target.CompareTag(kTreeTag)) {
    if (Tree* tree = Living<Tree>(target)) tree->TakeDamage();
  }
}

void PlayerAttack::HitOreRock(engine::SceneObject& target) {
  Ore* ore = target.CompareTag(kOreTag) ? Living<Ore>(target) : nullptr;
  if (ore == nullptr) return;
  PlaySound(kOreHitSound);
  ore->TakeDamage();
}

}  // namespace game
