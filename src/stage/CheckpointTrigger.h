#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace game {

// A volume along the stage: the player walking in tells the navigation
// arrow that this checkpoint has been reached. It stays where it is, so
// only the arrow decides whether it was the next one.
class CheckpointTrigger : public engine::ComponentOf<CheckpointTrigger> {
 public:
  static void Describe(engine::ComponentTypeBuilder<CheckpointTrigger>& type);

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
