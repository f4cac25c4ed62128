#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace game {

// A pick-up that gives the player the timed buff, once per stage. Taken
// while a buff runs, it is used up without extending that buff.
class BuffZoneTrigger : public engine::ComponentOf<BuffZoneTrigger> {
 public:
  static void Describe(engine::ComponentTypeBuilder<BuffZoneTrigger>& type);

  engine::Ref<engine::SceneObject> BuffObj;
  engine::Ref<engine::SceneObject> BuffCanvas;

  bool Taken() const { return buff_; }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool buff_ = false;
};

}  // namespace game
