/*
 * Gives a sphere collider its size and reports radius changes.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

Shape SphereCollider::ShapeAt(const ColliderPlacement& placement) const {
  const Vector3& scale = placement.scale;
  const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  // Signs are dropped: radius 0.5 at scale (1, -3, 2) gives 1.5.
  return Sphere{placement.center, std::fabs(radius_) * largest};
}

}  // namespace engine
