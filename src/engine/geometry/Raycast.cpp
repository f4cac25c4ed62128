/*
 * Finds where a ray first meets a shape, as a distance, a point and a surface normal. A rounded
 * shape takes the nearest entry among its two end spheres and its side wall, while a box is cut
 * slab by slab in its own frame. A ray that starts inside hits at distance zero, with a normal
 * facing back along the ray. The sphere entry relies on a direction of unit length.
 */
#include <limits>

#include "engine/geometry/ShapeMath.h"

namespace engine {

namespace {

using geometry::BoxFrame;

RayHit StartsInside(const Vector3& origin, const Vector3& direction) { return {0.0f, origin, -direction}; }

// Entry distance into a sphere the origin is outside of.
std::optional<float> EntryIntoSphere(const Vector3& center, float radius, const Vector3& origin,
                                     const Vector3& direction) {
  const Vector3 offset = origin - center;
  const float along = Vector3::Dot(offset, direction);
  // The quadratic in t has a leading 1 because the direction is a unit vector. From 5 away,
  // straight at a sphere of radius 1, along is -5 and the discriminant is 25 - 24 = 1, so the
  // entry is at 5 - 1 = 4.
  const float discriminant = along * along - (offset.SqrLength() - radius * radius);
  // The origin is outside, so a positive along means the ray is moving away from the sphere.
  if (along > 0.0f || discriminant < 0.0f) {
    return std::nullopt;
  }
  return -along - std::sqrt(discriminant);
}

// Entry through the capsule's side wall, between the end caps.
std::optional<float> EntryIntoTube(const geometry::RoundedSegment& capsule, const Vector3& origin,
                                   const Vector3& direction) {
  const Vector3 axis = capsule.b - capsule.a;
  const Vector3 offset = Vector3::ProjectOnPlane(origin - capsule.a, axis);
  const Vector3 across = Vector3::ProjectOnPlane(direction, axis);
  const float a = across.SqrLength();
  // A ray parallel to the axis cannot pass through the side wall; the end spheres catch it
  // instead.
  if (a <= 1e-12f) {
    return std::nullopt;
  }
  const float b = Vector3::Dot(offset, across);
  const float discriminant = b * b - a * (offset.SqrLength() - capsule.radius * capsule.radius);
  if (discriminant < 0.0f) {
    return std::nullopt;
  }
  const float t = (-b - std::sqrt(discriminant)) / a;
  const float alongAxis = Vector3::Dot(origin + direction * t - capsule.a, axis);
  // The quadratic describes an endless cylinder, so hits beyond either end are dropped here. The
  // axis is not normalised, hence the range from 0 to its squared length.
  if (t < 0.0f || alongAxis < 0.0f || alongAxis > axis.SqrLength()) {
    return std::nullopt;
  }
  return t;
}

std::optional<RayHit> RaycastRounded(const geometry::RoundedSegment& rounded, const Vector3& origin,
                                     const Vector3& direction, float maxDistance) {
  const Vector3 onCore = geometry::ClosestPointOnSegment(rounded.a, rounded.b, origin);
  if ((origin - onCore).SqrLength() <= rounded.radius * rounded.radius) {
    return StartsInside(origin, direction);
  }
  float nearest = std::numeric_limits<float>::infinity();
  for (const std::optional<float> entry :
       {EntryIntoSphere(rounded.a, rounded.radius, origin, direction),
        EntryIntoSphere(rounded.b, rounded.radius, origin, direction), EntryIntoTube(rounded, origin, direction)}) {
    if (entry) {
      nearest = std::min(nearest, *entry);
    }
  }
  if (nearest > maxDistance) {
    return std::nullopt;
  }
  const Vector3 point = origin + direction * nearest;
  const Vector3 normal = (point - geometry::ClosestPointOnSegment(rounded.a, rounded.b, point)).Normalized();
  return RayHit{nearest, point, normal};
}

// Slabs in the box's frame; the last slab entered gives the face hit.
std::optional<RayHit> RaycastBox(const BoxFrame& box, const Vector3& origin, const Vector3& direction,
                                 float maxDistance) {
  const Vector3 local = box.ToLocal(origin);
  const Vector3 localDirection = box.RotateToLocal(direction);
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  Vector3 enterNormal;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = geometry::AxisOf(local, axis);
    const float d = geometry::AxisOf(localDirection, axis);
    const float h = box.half[axis];
    // A ray parallel to this slab is inside it for its whole length or not at all, and must not
    // reach the division.
    if (d == 0.0f) {
      if (o < -h || o > h) {
        return std::nullopt;
      }
      continue;
    }
    // Sign(d) picks the face met first, whichever way the ray runs. With o = -3, d = 1 and h = 1,
    // near is 2 and far is 4.
    const float near = (-Sign(d) * h - o) / d;
    const float far = (Sign(d) * h - o) / d;
    if (near > enter) {
      enter = near;
      enterNormal = box.axes[axis] * -Sign(d);
    }
    leave = std::min(leave, far);
  }
  if (enter > leave || leave < 0.0f) {
    return std::nullopt;
  }
  if (enter <= 0.0f) {
    return StartsInside(origin, direction);
  }
  if (enter > maxDistance) {
    return std::nullopt;
  }
  return RayHit{enter, origin + direction * enter, enterNormal};
}

}  // namespace

std::optional<RayHit> Raycast(const Shape& shape, const Vector3& origin, const Vector3& direction, float maxDistance) {
  if (const auto rounded = geometry::AsRoundedSegment(shape)) {
    return RaycastRounded(*rounded, origin, direction, maxDistance);
  }
  return RaycastBox(BoxFrame(std::get<Box>(shape)), origin, direction, maxDistance);
}

}  // namespace engine
