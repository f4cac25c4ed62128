#pragma once

#include <optional>
#include <variant>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Shapes in world space, as physics and the character mover test them.

struct Aabb {
  Vector3 min;
  Vector3 max;

  // Touching counts. Inline: broadphase loops call it for every candidate.
  bool Overlaps(const Aabb& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
           min.z <= other.max.z && other.min.z <= max.z;
  }
  bool Contains(const Vector3& point) const;
  Aabb Expanded(float margin) const;
  Aabb Union(const Aabb& other) const;
  Vector3 Center() const;
};

struct Sphere {
  Vector3 center;
  float radius = 0.5f;
};

// A segment from a to b, swept by a sphere of the radius.
struct Capsule {
  Vector3 a;
  Vector3 b;
  float radius = 0.5f;
};

struct Box {
  Vector3 center;
  Quaternion rotation;
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};
};

using Shape = std::variant<Sphere, Capsule, Box>;

Aabb BoundsOf(const Shape& shape);

// Touching counts as overlapping.
bool Overlaps(const Shape& a, const Shape& b);

// How to push `a` out of `b`: move a by normal * depth. `point` is the
// deepest point of a inside b, on b's surface side.
struct Penetration {
  Vector3 normal;
  float depth = 0;
  Vector3 point;
};
std::optional<Penetration> Penetrate(const Shape& a, const Shape& b);

// The point of the shape (surface or inside) nearest to `point`.
Vector3 ClosestPoint(const Shape& shape, const Vector3& point);

// Signed distance from the point to the shape's surface (negative inside),
// with the outward normal there.
struct SurfaceDistance {
  float distance = 0;
  Vector3 normal;
};
SurfaceDistance DistanceToSurface(const Shape& shape, const Vector3& point);

// The first hit of a ray (unit direction) within maxDistance; a ray that
// starts inside reports distance 0.
struct RayHit {
  float distance = 0;
  Vector3 point;
  Vector3 normal;
};
std::optional<RayHit> Raycast(const Shape& shape, const Vector3& origin, const Vector3& direction, float maxDistance);

}  // namespace engine
