#pragma once

#include "engine/scene/Component.h"
#include "player/PlayerController.h"

namespace game {

// The reach of a character walked by a PlayerController: a trigger volume
// on the character or a child of it that registers every tagged harvestable
// that comes into it and drops it as it leaves. It knows no weapon: the
// volume is the author's, and what a hit cannot harm ignores the hit.
class ControllerRangeTrigger : public engine::ComponentOf<ControllerRangeTrigger> {
 public:
  static void Describe(engine::ComponentTypeBuilder<ControllerRangeTrigger>& type);

 protected:
  void OnSetUp() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 private:
  engine::Ref<PlayerController> playerController_;
};

}  // namespace game
