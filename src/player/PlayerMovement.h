#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace game {

class GameManager;

// Walks the character along the world's ground axes under the on-screen
// stick, at the full speed of its level once the stick leaves the dead zone,
// and lets it fall when it has no ground. Also plays the short scripted
// animations other parts of the game ask for: getting up, holding up a found
// item, running with the buff.
class PlayerMovement : public engine::ComponentOf<PlayerMovement> {
 public:
  static void Describe(engine::ComponentTypeBuilder<PlayerMovement>& type);

  // Off until the getting-up animation ends in OnIdle.
  bool CanMove = false;
  engine::Ref<engine::VirtualJoystick> joystick;
  float gravity = -9.81f;
  // Optional: the mark shown over the character while the bag is full.
  engine::Ref<engine::SceneObject> FullBag;
  // One display object per weapon or found item, shown one at a time.
  std::vector<engine::Ref<engine::SceneObject>> WeaponGets;
  engine::Vector3 normalSize{1.0f, 2.0f, 1.2f};
  engine::Vector3 buffSize{2.0f, 2.0f, 2.4f};

  void OnIdle() { CanMove = true; }
  void UpdateWeaponVisual(int weaponLevel);
  void PlayFoundMoneybagAnimation(int num);
  void EndFoundMoneybagAnimation();
  void PlayBuffAnimation();
  void EndBuff();

  const engine::Vector3& Velocity() const { return velocity_; }
  bool IsPlayingFoundMoneybag() const { return isPlayingFoundMoneybag_; }
  bool CurrentBuffState() const { return currentBuffState_; }

 protected:
  void OnSetUp() override;
  void OnFrame() override;

 private:
  void Walk(const GameManager& game);
  void ApplyBuffBox(bool buffActive);
  void ShowFullBagMark(const GameManager& game);
  float WalkSpeed(const GameManager& game, bool inAttack) const;
  void PlayState(const char* state);

  engine::Ref<engine::CharacterMover> controller_;
  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::BoxCollider> boxCollider_;
  engine::Ref<engine::Camera> mainCamera_;
  engine::Vector3 velocity_;  // the fall; only y ever changes
  bool isPlayingFoundMoneybag_ = false;
  bool currentBuffState_ = false;
};

}  // namespace game
