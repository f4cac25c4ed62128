#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace game {

// For short-lived objects (a tuft's fragments): shrinks to nothing, then
// hides, which also hands a pooled object back to its pool.
class ShrinkAndVanish : public engine::ComponentOf<ShrinkAndVanish> {
 public:
  static void Describe(engine::ComponentTypeBuilder<ShrinkAndVanish>& type);

  float shrinkDuration = 0.4f;
  float lifeTime = 0.4f;
  engine::Vector3 initialScale;
  float timer = 0;
  bool isActive = true;

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnFrame() override;
};

}  // namespace game
