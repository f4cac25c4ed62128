#pragma once

#include "engine/geometry/Shapes.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Moves shapes between a body's own frame and the world.

// world = rotation * local + position
Shape PlaceShape(const Shape& local, const Vector3& position, const Quaternion& rotation);
// The inverse of PlaceShape.
Shape LocalizeShape(const Shape& world, const Vector3& position, const Quaternion& rotation);
Vector3 CenterOf(const Shape& shape);
// The farthest any point of the shape lies from the origin of its frame.
float ReachOf(const Shape& shape);

// Points that stand for the shape when it rests on something: a sphere's
// centre with its radius, a capsule's two end spheres, a box's corners.
struct ContactFeature {
  Vector3 point;
  float radius = 0;
};
template <class Out>
void ForEachFeature(const Shape& shape, Out&& out);

template <class Out>
void ForEachFeature(const Shape& shape, Out&& out) {
  if (const auto* sphere = std::get_if<Sphere>(&shape)) {
    out(ContactFeature{sphere->center, sphere->radius});
  } else if (const auto* capsule = std::get_if<Capsule>(&shape)) {
    out(ContactFeature{capsule->a, capsule->radius});
    out(ContactFeature{capsule->b, capsule->radius});
  } else if (const auto* box = std::get_if<Box>(&shape)) {
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 sign((corner & 1) != 0 ? 1.0f : -1.0f, (corner & 2) != 0 ? 1.0f : -1.0f,
                         (corner & 4) != 0 ? 1.0f : -1.0f);
      out(ContactFeature{box->center + box->rotation * Vector3::Scale(sign, box->halfExtents), 0.0f});
    }
  }
}

}  // namespace engine
