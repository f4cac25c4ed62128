/*
 * Finds the point of a shape nearest to a given point, and the signed distance and normal of its
 * surface. Both queries first try the shape as a segment with a radius and measure from the
 * nearest point of that core. A box is handled in its own frame, by clamping the point to the half
 * extents. A point inside comes back unchanged from the first query and gets a negative distance
 * from the second.
 */
#include "engine/geometry/ShapeMath.h"

namespace engine {

namespace {

using geometry::BoxFrame;

// Inside, the nearest face; ties go to the lower axis.
SurfaceDistance FromInsideBox(const BoxFrame& box, const Vector3& local) {
  int nearestAxis = 0;
  float nearestGap = box.half[0] - std::fabs(local.x);
  for (int axis = 1; axis < 3; ++axis) {
    const float gap = box.half[axis] - std::fabs(geometry::AxisOf(local, axis));
    if (gap < nearestGap) {
      nearestAxis = axis;
      nearestGap = gap;
    }
  }
  // With half extents 1, 2, 3 and local (0.5, 0, 0) the gaps are 0.5, 2 and 3, so the distance is
  // -0.5 along the x axis.
  return {-nearestGap, box.axes[nearestAxis] * Sign(geometry::AxisOf(local, nearestAxis))};
}

}  // namespace

Vector3 ClosestPoint(const Shape& shape, const Vector3& point) {
  if (const auto rounded = geometry::AsRoundedSegment(shape)) {
    const Vector3 onCore = geometry::ClosestPointOnSegment(rounded->a, rounded->b, point);
    const Vector3 offset = point - onCore;
    const float sqrLength = offset.SqrLength();
    // Leaving here for points on the core also keeps the division below from meeting zero.
    if (sqrLength <= rounded->radius * rounded->radius) {
      return point;
    }
    return onCore + offset * (rounded->radius / std::sqrt(sqrLength));
  }
  const BoxFrame box(std::get<Box>(shape));
  const Vector3 local = box.ToLocal(point);
  const Vector3 clamped = box.ClampLocal(local);
  return clamped == local ? point : box.ToWorld(clamped);
}

SurfaceDistance DistanceToSurface(const Shape& shape, const Vector3& point) {
  if (const auto rounded = geometry::AsRoundedSegment(shape)) {
    const Vector3 onCore = geometry::ClosestPointOnSegment(rounded->a, rounded->b, point);
    const Vector3 offset = point - onCore;
    const float length = offset.Length();
    const Vector3 normal =
        length > 0.0f ? offset / length : geometry::PerpendicularTo(rounded->b - rounded->a, Vector3::Up());
    return {length - rounded->radius, normal};
  }
  const BoxFrame box(std::get<Box>(shape));
  const Vector3 local = box.ToLocal(point);
  const Vector3 outside = local - box.ClampLocal(local);
  if (outside == Vector3::Zero()) {
    return FromInsideBox(box, local);
  }
  const float length = outside.Length();
  return {length, box.RotateToWorld(outside / length)};
}

}  // namespace engine
