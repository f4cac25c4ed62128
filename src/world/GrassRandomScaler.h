#pragma once

#include "engine/scene/Component.h"

namespace game {

// Gives a grass object a random height at set-up.
class GrassRandomScaler : public engine::ComponentOf<GrassRandomScaler> {
 public:
  static void Describe(engine::ComponentTypeBuilder<GrassRandomScaler>& type);

  // Bounds of the local scale y.
  float minHeight = 0.6f;
  float maxHeight = 1;

 protected:
  void OnSetUp() override;
};

}  // namespace game
