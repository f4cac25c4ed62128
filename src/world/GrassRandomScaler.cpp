/*
 * Stretches an object along its local y axis by a random factor between two editable bounds, once
 * at set-up.
 */
#include "world/GrassRandomScaler.h"

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"

namespace game {

void GrassRandomScaler::Describe(engine::ComponentTypeBuilder<GrassRandomScaler>& type) {
  type.Name("GrassRandomScaler")
      .Field("minHeight", &GrassRandomScaler::minHeight)
      .Range(0, 100)
      .Field("maxHeight", &GrassRandomScaler::maxHeight)
      .Range(0, 100);
}

void GrassRandomScaler::OnSetUp() {
  engine::Transform& transform = GetTransform();
  // The scale is read whole and written back, so x and z stay unchanged.
  engine::Vector3 scale = transform.LocalScale();
  scale.y = GetRandom().Range(minHeight, maxHeight);
  transform.SetLocalScale(scale);
}

}  // namespace game
