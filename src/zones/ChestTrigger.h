#pragma once

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

// A chest in the stage: touched, it opens with a sound, pays its gold
// through the interface gold effect, closes and is gone. Its animation
// controller needs the integer "AppearMode" and the triggers "Open" and
// "Close".
class ChestTrigger : public engine::ComponentOf<ChestTrigger> {
 public:
  static void Describe(engine::ComponentTypeBuilder<ChestTrigger>& type);

  int goldAmount = 30;

  bool IsOpened() const { return isOpened_; }

 protected:
  void OnCreate() override;
  void OnSetUp() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine HandleGoldSpawnSequence();
  void SetTrigger(const char* trigger);

  engine::Ref<engine::Animator> chestAnimator_;
  bool isOpened_ = false;
};

}  // namespace game
