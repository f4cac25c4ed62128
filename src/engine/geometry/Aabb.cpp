/*
 * Box tests against the world axes, and the bounds of any shape: a rounded shape's core grown by
 * its radius, or a turned box's reach along each world axis.
 */
#include <cmath>

#include "engine/geometry/ShapeMath.h"

namespace engine {

bool Aabb::Contains(const Vector3& point) const {
  return min.x <= point.x && point.x <= max.x && min.y <= point.y && point.y <= max.y && min.z <= point.z &&
         point.z <= max.z;
}

Aabb Aabb::Expanded(float margin) const {
  const Vector3 grow{margin, margin, margin};
  return {min - grow, max + grow};
}

Aabb Aabb::Union(const Aabb& other) const { return {Vector3::Min(min, other.min), Vector3::Max(max, other.max)}; }

Vector3 Aabb::Center() const { return (min + max) * 0.5f; }

Aabb BoundsOf(const Shape& shape) {
  if (const auto rounded = geometry::AsRoundedSegment(shape)) {
    return Aabb{Vector3::Min(rounded->a, rounded->b), Vector3::Max(rounded->a, rounded->b)}.Expanded(rounded->radius);
  }
  const geometry::BoxFrame box(std::get<Box>(shape));
  // A box of half extents 1 turned 45 degrees about Up reaches 0.707 + 0.707 = 1.414 along Right
  // and Forward.
  const Vector3 extent{box.RadiusAlong(Vector3::Right()), box.RadiusAlong(Vector3::Up()),
                       box.RadiusAlong(Vector3::Forward())};
  return {box.center - extent, box.center + extent};
}

}  // namespace engine
