/*
 * Drives a character each frame in a fixed order: walk from the stick, fall, then perhaps start a
 * swing. A swing only sets an animator trigger and isAttacking_; the damage comes later, when Hit
 * runs, and OnAttackEnd clears the flag so the next swing can start. Two inputs gate a swing: the
 * target list, filled through AddToAttackRange, and hasTarget_, set by this object's own trigger
 * events. While isPlayingFoundMoneybag_ is set, none of the per-frame steps run.
 */
#include "player/PlayerController.h"

#include "engine/Engine.h"
#include "engine/core/GameTime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/SceneTags.h"
#include "player/CharacterMotion.h"
#include "world/Block.h"
#include "world/Grass.h"
#include "world/Ore.h"
#include "world/Tree.h"

namespace game {

namespace {

// Both names serve twice, as the trigger StartAttack sets and as the state InAttackAnimation asks
// about, so the animator's triggers and states must keep matching names.
constexpr const char* kAttackState = "Attack";
constexpr const char* kAttackOreState = "AttackOre";
// Each target of one impact takes its damage this much after the one to its
// right: the cut sweeps across.
constexpr float kSweepSeconds = 0.001f;

}  // namespace

void PlayerController::Describe(engine::ComponentTypeBuilder<PlayerController>& type) {
  type.Name("PlayerController")
      .Field("joystick", &PlayerController::joystick)
      .Field("moveSpeed", &PlayerController::moveSpeed)
      .Range(0, 1000)
      .Field("gravity", &PlayerController::gravity)
      .Range(-1000, 1000)
      .State("controller", &PlayerController::controller_)
      .State("velocity", &PlayerController::velocity_)
      .Field("damage", &PlayerController::damage)
      .Range(0, 10000)
      .State("attackableBlocks", &PlayerController::AttackableBlocks)
      .Traced("attackableBlocks")
      .State("hasTarget", &PlayerController::hasTarget_)
      .Traced("hasTarget")
      .State("isAttacking", &PlayerController::isAttacking_)
      .Traced("isAttacking")
      .Field("reactionZone", &PlayerController::reactionZone)
      .State("isPlayingFoundMoneybag", &PlayerController::isPlayingFoundMoneybag_)
      .Traced("isPlayingFoundMoneybag")
      .State("animator", &PlayerController::animator_)
      .State("mainCamera", &PlayerController::mainCamera_)
      .Operation("Hit", &PlayerController::Hit)
      .Operation("OnAttackEnd", &PlayerController::OnAttackEnd)
      .Operation("PlayFoundMoneybagAnimation", &PlayerController::PlayFoundMoneybagAnimation)
      .Operation("EndFoundMoneybagAnimation", &PlayerController::EndFoundMoneybagAnimation);
}

void PlayerController::OnSetUp() {
  controller_ = Object().GetComponent<engine::CharacterMover>();
  animator_ = Object().GetComponent<engine::Animator>();
  mainCamera_ = engine::Camera::Main(GetEngine());
}

void PlayerController::AddToAttackRange(engine::SceneObject& target) { attackableBlocks_.Add(target); }

void PlayerController::RemoveFromAttackRange(engine::SceneObject& target) { attackableBlocks_.Remove(target); }

// Frozen whole, fall included, while a found item is held up.
void PlayerController::OnFrame() {
  if (isPlayingFoundMoneybag_) return;
  Walk();
  Fall(controller_.Get(), velocity_, gravity, GetTime().DeltaTime());
  StartAttack();
}

// The character stands while it swings.
void PlayerController::Walk() {
  const StickReading stick = StickReading::Of(joystick.Get());
  const bool moving = stick.Pushed() && !InAttackAnimation();
  // Written before the early return, so "Move" also goes false when the stick is released or a
  // swing holds the character still.
  if (engine::Animator* animator = animator_.Get()) animator->SetBool("Move", moving);
  if (!moving) return;
  const float dt = GetTime().DeltaTime();
  // Direction has unit length, so a half-pushed stick walks at full speed: moveSpeed 2 with a 0.02
  // s frame moves 0.04 units.
  if (engine::CharacterMover* mover = controller_.Get()) mover->Move(stick.Direction() * (moveSpeed * dt));
  TurnTowards(GetTransform(), stick.Heading(), dt);
}

// Asks the animator rather than isAttacking_, so walking stops for the clip itself. Without an
// animator the answer is false and the character can always walk.
bool PlayerController::InAttackAnimation() const {
  const engine::Animator* animator = animator_.Get();
  return animator != nullptr && (animator->IsInState(kAttackState) || animator->IsInState(kAttackOreState));
}

// Hidden targets stay in the list: the range drops what leaves it.
void PlayerController::StartAttack() {
  attackableBlocks_.RemoveGone();
  if (attackableBlocks_.Empty()) {
    // Once cleared here, hasTarget_ comes back only through another OnTriggerEnter with a tagged
    // object.
    hasTarget_ = false;
    return;
  }
  // isAttacking_ keeps a second trigger from being set before OnAttackEnd.
  if (!hasTarget_ || isAttacking_ || !attackableBlocks_.AnyWorthAttacking()) return;
  const engine::SceneObject& first = *attackableBlocks_.Entries().front();
  if (engine::Animator* animator = animator_.Get()) {
    // The head of the list alone picks the clip: with ore first and grass second, "AttackOre"
    // plays, yet Hit still strikes both.
    animator->SetTrigger(first.CompareTag(kOreTag) ? kAttackOreState : kAttackState);
  }
  isAttacking_ = true;
}

// Every target takes its turn in the sweep, hit or not.
void PlayerController::Hit() {
  attackableBlocks_.RemoveGone();
  float delay = 0;
  // A hit may destroy what comes later in the order, so each is looked at
  // again when its turn comes.
  for (const engine::Ref<engine::SceneObject>& target : attackableBlocks_.FromRightToLeft(GetTransform())) {
    if (AttackTargets::IsGone(target)) continue;
    HitTarget(*target, delay);
    // Three present targets get delays of 0, 0.001 and 0.002 s. One already gone is skipped above
    // and uses up no step.
    delay += kSweepSeconds;
  }
  // The zone is told once per impact, even with no targets, and gets the character's position
  // rather than a target's.
  if (GrassReactionZone* zone = reactionZone.Get()) zone->React(GetTransform().Position());
}

// No weapon test here: a tuft ignores the hits it cannot take.
void PlayerController::HitTarget(engine::SceneObject& target, float delay) {
  if (target.CompareTag(kBlockTag)) {
    if (Block* block = AttackTargets::BlockOf(target)) block->TakeDamage(damage, delay);
  } else if (target.CompareTag(kGrassTag)) {
    if (Grass* grass = target.GetComponent<Grass>()) grass->TakeDamage(damage, delay);
  } else if (target.CompareTag(kTreeTag)) {
    // Trees and ore take neither the damage value nor the delay, so the sweep shows only on blocks
    // and grass.
    if (Tree* tree = AttackTargets::Living<Tree>(target)) tree->TakeDamage();
  } else if (target.CompareTag(kOreTag)) {
    if (Ore* ore = AttackTargets::Living<Ore>(target)) ore->TakeDamage();
  }
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
  if (HasHarvestableTag(other.Object())) hasTarget_ = true;
}

// Any one leaving clears it, even with others still inside.
void PlayerController::OnTriggerLeave(engine::Collider& other) {
  if (HasHarvestableTag(other.Object())) hasTarget_ = false;
}

void PlayerController::PlayFoundMoneybagAnimation() {
  // Without an animator the freeze must not begin: EndFoundMoneybagAnimation returns early in that
  // case too and would never lift it.
  if (animator_.Get() == nullptr) return;
  PlayState("GetBox");
  isPlayingFoundMoneybag_ = true;
  FaceCamera(GetTransform(), mainCamera_.Get());
}

void PlayerController::EndFoundMoneybagAnimation() {
  if (animator_.Get() == nullptr) return;
  PlayState("BreathingIdle");
  isPlayingFoundMoneybag_ = false;
}

void PlayerController::PlayState(const char* state) {
  if (engine::Animator* animator = animator_.Get()) animator->Play(state);
}

}  // namespace game
