#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

Shape SphereCollider::WorldShape() const {
  const Transform& transform = GetTransform();
  const Vector3 scale = transform.LossyScale();
  const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return Sphere{transform.TransformPoint(Center()), std::fabs(radius_) * largest};
}

}  // namespace engine
