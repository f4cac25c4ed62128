#pragma once

#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"

namespace game {

// Rocks a grass object gently to and fro about its own upright axis, around
// the rotation it had at set-up.
class GrassSway : public engine::ComponentOf<GrassSway> {
 public:
  static void Describe(engine::ComponentTypeBuilder<GrassSway>& type);

  float swayAmount = 5;  // degrees either way
  float swaySpeed = 2;   // radians of the swing per second of game time

 protected:
  void OnSetUp() override;
  void OnFrame() override;

 private:
  engine::Quaternion startRot_;
};

}  // namespace game
