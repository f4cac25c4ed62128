#pragma once

#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Component.h"
#include "player/PlayerAttack.h"

namespace game {

// The character's reach: a trigger capsule on a child of the character
// that registers what may be harvested with the character's attack. It
// grows while the buff runs.
class AttackRangeTrigger : public engine::ComponentOf<AttackRangeTrigger> {
 public:
  static void Describe(engine::ComponentTypeBuilder<AttackRangeTrigger>& type);

  // The radius and the height of the centre for a weapon level, with or
  // without the buff.
  static float Radius(int weaponLevel, bool buff);
  static float CentreHeight(int weaponLevel);

 protected:
  void OnSetUp() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 private:
  void Resize(int weaponLevel, bool buff);
  bool IsWorthRegistering(const engine::SceneObject& object) const;

  engine::Ref<PlayerAttack> playerAttack_;
  engine::Ref<engine::CapsuleCollider> capsuleCollider_;
  bool currentBuffState_ = false;
};

}  // namespace game
