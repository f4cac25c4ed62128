#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "player/AttackTargets.h"
#include "world/GrassReactionZone.h"

namespace game {

// The character's walking and attack in one, for stages without the game's
// levels: it walks at a fixed speed under the stick, stands still while an
// attack animation plays, and swings at whatever its range has registered,
// hitting every target with the same damage from its right to its left.
class PlayerController : public engine::ComponentOf<PlayerController> {
 public:
  static void Describe(engine::ComponentTypeBuilder<PlayerController>& type);

  engine::Ref<engine::VirtualJoystick> joystick;
  float moveSpeed = 2;
  float gravity = -9.81f;
  int damage = 1;
  // Optional: told where each hit landed, so the grass around it reacts.
  engine::Ref<GrassReactionZone> reactionZone;

  void AddToAttackRange(engine::SceneObject& target);
  void RemoveFromAttackRange(engine::SceneObject& target);
  // The impact of either attack clip: every kind of target is hit at once.
  void Hit();
  // The end of either attack clip.
  void OnAttackEnd() { isAttacking_ = false; }
  void PlayFoundMoneybagAnimation();
  void EndFoundMoneybagAnimation();

  bool HasTarget() const { return hasTarget_; }
  bool IsAttacking() const { return isAttacking_; }
  const std::vector<engine::Ref<engine::SceneObject>>& AttackableBlocks() const { return attackableBlocks_.Entries(); }

 protected:
  void OnSetUp() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 private:
  void Walk();
  bool InAttackAnimation() const;
  void StartAttack();
  void HitTarget(engine::SceneObject& target, float delay);
  void PlayState(const char* state);

  engine::Ref<engine::CharacterMover> controller_;
  engine::Vector3 velocity_;  // the fall; only y ever changes
  AttackTargets attackableBlocks_;
  // Set by the character's own trigger volume, not by the range.
  bool hasTarget_ = false;
  bool isAttacking_ = false;
  bool isPlayingFoundMoneybag_ = false;
  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::Camera> mainCamera_;
};

}  // namespace game
