#pragma once

#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

// A bag of gold lying in the stage: touched, it rises and grows, hangs for a
// moment, pays 30 gold with the gain message and is gone.
class MoneybagTrigger : public engine::ComponentOf<MoneybagTrigger> {
 public:
  static void Describe(engine::ComponentTypeBuilder<MoneybagTrigger>& type);

  bool IsTriggered() const { return isTriggered_; }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine HandleMoneybagSequence();
  void PayOut();

  // The same for every bag.
  float moveUpDistance_ = 5.0f;
  float growScale_ = 1.0f;
  float moveDuration_ = 0.6f;
  float holdDuration_ = 0.5f;
  bool isTriggered_ = false;
};

}  // namespace game
