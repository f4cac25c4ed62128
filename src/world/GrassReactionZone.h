#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"

namespace game {

// Marks the grass around a point as just cut: every grass renderer within
// `radius` is told the cut's centre, time and strength, which the grass
// material turns into a visible reaction.
class GrassReactionZone : public engine::ComponentOf<GrassReactionZone> {
 public:
  static void Describe(engine::ComponentTypeBuilder<GrassReactionZone>& type);

  float radius = 4;
  // The layers the grass colliders lie on; none until the author sets them.
  engine::LayerMask grassLayer = 0;

  void React(const engine::Vector3& cutCenter);

 private:
  void MarkCut(engine::Collider& collider, const engine::Vector3& cutCenter, float time);

  // Kept between reactions, so a reaction allocates nothing once they have
  // grown.
  std::vector<engine::Collider*> found_;
};

}  // namespace game
