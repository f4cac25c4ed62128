/*
 * Carries shapes between a body's frame and the world, and measures them there. Each function
 * branches on the kind of shape held, with Box as the last case. LocalizeShape has no branches of
 * its own: it hands PlaceShape the inverse placement.
 */
#include "engine/physics/ShapePlacement.h"

#include <algorithm>

namespace engine {

Shape PlaceShape(const Shape& local, const Vector3& position, const Quaternion& rotation) {
  const auto place = [&](const Vector3& point) { return rotation * point + position; };
  if (const auto* sphere = std::get_if<Sphere>(&local)) return Sphere{place(sphere->center), sphere->radius};
  if (const auto* capsule = std::get_if<Capsule>(&local)) {
    return Capsule{place(capsule->a), place(capsule->b), capsule->radius};
  }
  const Box& box = std::get<Box>(local);
  return Box{place(box.center), rotation * box.rotation, box.halfExtents};
}

Shape LocalizeShape(const Shape& world, const Vector3& position, const Quaternion& rotation) {
  const Quaternion inverse = Quaternion::Inverse(rotation);
  // Inverting rotation * p + position gives inverse * p - inverse * position. Unrotated at x = 5,
  // a centre at world x = 7 comes back to 2.
  const Vector3 unplaced = -(inverse * position);
  return PlaceShape(world, unplaced, inverse);
}

Vector3 CenterOf(const Shape& shape) {
  if (const auto* sphere = std::get_if<Sphere>(&shape)) return sphere->center;
  if (const auto* capsule = std::get_if<Capsule>(&shape)) return (capsule->a + capsule->b) * 0.5f;
  return std::get<Box>(shape).center;
}

float ReachOf(const Shape& shape) {
  if (const auto* sphere = std::get_if<Sphere>(&shape)) return sphere->center.Length() + sphere->radius;
  if (const auto* capsule = std::get_if<Capsule>(&shape)) {
    // Distance from the origin peaks at an end of the segment, never between.
    return std::max(capsule->a.Length(), capsule->b.Length()) + capsule->radius;
  }
  const Box& box = std::get<Box>(shape);
  // An upper bound whichever way the box is turned, so its rotation is not needed.
  return box.center.Length() + box.halfExtents.Length();
}

}  // namespace engine
