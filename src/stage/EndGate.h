#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace game {

// The stage's way out: the player holding the key ends the stage here, once.
// Without the key it stays armed for a later visit.
class EndGate : public engine::ComponentOf<EndGate> {
 public:
  static void Describe(engine::ComponentTypeBuilder<EndGate>& type);

  bool triggered = false;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
