#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  direction_ = axis == kX || axis == kZ ? axis : kY;
  ShapeChanged();
}

Shape CapsuleCollider::WorldShape() const {
  const Transform& transform = GetTransform();
  const Vector3 scale = transform.LossyScale();
  const float scales[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  const float along = scales[direction_];
  const float across = std::max(scales[(direction_ + 1) % 3], scales[(direction_ + 2) % 3]);
  const float radius = std::fabs(radius_) * across;
  const float halfSegment = std::max(std::fabs(height_) * along * 0.5f - radius, 0.0f);
  const Vector3 axis = transform.Rotation().Normalized() * axes[direction_];
  const Vector3 center = transform.TransformPoint(Center());
  return Capsule{center - axis * halfSegment, center + axis * halfSegment, radius};
}

}  // namespace engine
