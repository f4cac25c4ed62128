#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "player/AttackTargets.h"

namespace game {

class GameManager;

// The character's automatic attack: whenever its range has registered a
// target and the bag has room, it swings, and the swing's impact hits every
// registered target at once, from the character's right to its left. While
// the buff runs it hits without swinging, every 0.1 s.
class PlayerAttack : public engine::ComponentOf<PlayerAttack> {
 public:
  static void Describe(engine::ComponentTypeBuilder<PlayerAttack>& type);

  // Written from outside by the buff, so an animating swing stops blocking.
  bool isAttacking = false;
  // Weapon models, one per weapon level, and the effects that go with each.
  std::vector<engine::Ref<engine::SceneObject>> axes;
  std::vector<engine::Ref<engine::SceneObject>> axeEffects;

  void AddToAttackRange(engine::SceneObject& target);
  void RemoveFromAttackRange(engine::SceneObject& target);
  // The impacts of the "Attack" and "AttackOre" clips.
  void Hit();
  void HitOre();
  // The end of either clip.
  void OnAttackEnd();
  void UpdateWeaponVisual(int weaponLevel);

  bool AttackInProgress() const { return attackInProgress_; }
  const std::vector<engine::Ref<engine::SceneObject>>& AttackableBlocks() const { return attackableBlocks_.Entries(); }
  // The order in which an impact now would hit the registered targets, in a
  // list kept between impacts (valid until the next call).
  const std::vector<engine::Ref<engine::SceneObject>>& TargetsFromRightToLeft();

 protected:
  void OnSetUp() override;
  void OnFrame() override;

 private:
  enum class HitMode { Ordinary, Ore };

  bool HasValidTarget();
  bool CanStartAttack(const GameManager& game) const;
  engine::Routine DelayedAttack(engine::Ref<engine::SceneObject> target);
  void BuffAttack(const engine::SceneObject& target);
  void BuffHit();
  void HitSequence(HitMode mode);
  void HitOrdinary(engine::SceneObject& target, const GameManager& game);
  void HitOreRock(engine::SceneObject& target);

  engine::Ref<engine::Animator> animator_;
  bool attackInProgress_ = false;
  AttackTargets attackableBlocks_;
};

}  // namespace game
