/*
 * Builds a world-space Capsule from radius, height and a local axis; each setter stores its value
 * and then calls ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr Enumerator kCapsuleAxes[] = {{"X", 0}, {"Y", 1}, {"Z", 2}};

}  // namespace

std::span<const Enumerator> EnumeratorsOf(CapsuleAxis) { return kCapsuleAxes; }

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleAxis axis) {
  direction_ = axis == CapsuleAxis::X || axis == CapsuleAxis::Z ? axis : CapsuleAxis::Y;
  ShapeChanged();
}

Shape CapsuleCollider::ShapeAt(const ColliderPlacement& placement) const {
  const Vector3& scale = placement.scale;
  const float scales[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  // The enum order X, Y, Z must match the order of both arrays.
  const int along = static_cast<int>(direction_);
  // The larger of the two cross-axis scales is used, since a capsule has only one radius.
  const float across = std::max(scales[(along + 1) % 3], scales[(along + 2) % 3]);
  const float radius = std::fabs(radius_) * across;
  // Height 2 and radius 0.5 at scale 1 give 1 - 0.5 = 0.5, so with its cap each end reaches 1 from
  // the center. The floor of 0 collapses a short capsule to a sphere.
  const float halfSegment = std::max(std::fabs(height_) * scales[along] * 0.5f - radius, 0.0f);
  const Vector3 axis = placement.rotation * axes[along];
  return Capsule{placement.center - axis * halfSegment, placement.center + axis * halfSegment, radius};
}

}  // namespace engine
