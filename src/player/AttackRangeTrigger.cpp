/*
 * Sizes a trigger capsule by weapon level and buff, and turns its enter and leave events into
 * additions to and removals from the attack's targets. Set-up looks up the attack and the capsule
 * that the later callbacks use, and each callback copes with either being missing. The frame
 * callback compares the game's buff flag with the one last applied and resizes only when they
 * differ.
 */
#include "player/AttackRangeTrigger.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "game/GameManager.h"
#include "game/SceneTags.h"
#include "world/Grass.h"
#include "world/Ore.h"
#include "world/Tree.h"

namespace game {

namespace {

constexpr float kBaseRadius = 1.5f;
constexpr float kRadiusPerLevel = 0.3f;
constexpr float kBuffRadiusFactor = 1.5f;
constexpr float kLargestBuffRadius = 2.5f;
constexpr float kBaseCentreHeight = 0.5f;
constexpr float kCentreHeightPerLevel = 0.3f;

}  // namespace

void AttackRangeTrigger::Describe(engine::ComponentTypeBuilder<AttackRangeTrigger>& type) {
  type.Name("AttackRangeTrigger")
      .State("playerAttack", &AttackRangeTrigger::playerAttack_)
      .State("capsuleCollider", &AttackRangeTrigger::capsuleCollider_)
      .State("currentBuffState", &AttackRangeTrigger::currentBuffState_)
      .Traced("currentBuffState");
}

float AttackRangeTrigger::Radius(int weaponLevel, bool buff) {
  const float radius = kBaseRadius + kRadiusPerLevel * static_cast<float>(weaponLevel);
  // The cap applies to the buffed radius alone: level 0 gives 1.5 * 1.5 = 2.25 and stays below it,
  // while level 1 gives 1.8 * 1.5 = 2.7 and is held at 2.5.
  return buff ? std::min(radius * kBuffRadiusFactor, kLargestBuffRadius) : radius;
}

float AttackRangeTrigger::CentreHeight(int weaponLevel) {
  // The buff has no say in the height: level 2 gives 0.5 + 0.3 * 2 = 1.1 either way.
  return kBaseCentreHeight + kCentreHeightPerLevel * static_cast<float>(weaponLevel);
}

void AttackRangeTrigger::OnSetUp() {
  playerAttack_ = Object().GetComponentInParent<PlayerAttack>();
  capsuleCollider_ = Object().GetComponent<engine::CapsuleCollider>();
  // Starts without the buff to match currentBuffState_'s default of false, so a buff already
  // running shows up as a change in OnFrame.
  if (const GameManager* game = GameManager::Instance()) Resize(game->weaponLevel, false);
}

// Only the buff's start and end resize the range: a new weapon reaches
// further from the next buff on.
void AttackRangeTrigger::OnFrame() {
  const GameManager* game = GameManager::Instance();
  if (game == nullptr || game->isBuffActive == currentBuffState_) return;
  Resize(game->weaponLevel, game->isBuffActive);
  // Remembering the flag makes the following frames return early until it flips again.
  currentBuffState_ = game->isBuffActive;
}

void AttackRangeTrigger::Resize(int weaponLevel, bool buff) {
  engine::CapsuleCollider* capsule = capsuleCollider_.Get();
  if (capsule == nullptr) return;
  capsule->SetRadius(Radius(weaponLevel, buff));
  capsule->SetCenter({0, CentreHeight(weaponLevel), 0});
}

// Judged once, on entering: grass that needed a better weapon, or a tree or
// rock that was regrowing, counts only when it comes in again.
void AttackRangeTrigger::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& object = other.Object();
  PlayerAttack* attack = playerAttack_.Get();
  if (attack != nullptr && IsWorthRegistering(object)) attack->AddToAttackRange(object);
}

void AttackRangeTrigger::OnTriggerLeave(engine::Collider& other) {
  engine::SceneObject& object = other.Object();
  PlayerAttack* attack = playerAttack_.Get();
  // Goes by the tag alone, not by IsWorthRegistering: a tree felled while in range has no health
  // left, would fail that test and would not be taken off here.
  if (attack != nullptr && HasHarvestableTag(object)) attack->RemoveFromAttackRange(object);
}

bool AttackRangeTrigger::IsWorthRegistering(const engine::SceneObject& object) const {
  if (object.CompareTag(kGrassTag)) {
    const Grass* grass = object.GetComponent<Grass>();
    const GameManager* game = GameManager::Instance();
    // A tuft with limitLevel 3 registers from weapon level 3 upwards; without a game state to ask,
    // no grass does.
    return grass != nullptr && game != nullptr && game->weaponLevel >= grass->limitLevel;
  }
  if (object.CompareTag(kOreTag)) return AttackTargets::Living<Ore>(object) != nullptr;
  if (object.CompareTag(kTreeTag)) return AttackTargets::Living<Tree>(object) != nullptr;
  return object.CompareTag(kBlockTag) && AttackTargets::BlockOf(object) != nullptr;
}

}  // namespace game
