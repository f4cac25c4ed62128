#pragma once

#include <array>
#include <optional>

#include "engine/geometry/Shapes.h"

namespace engine::geometry {

// Building blocks shared by the shape tests; not part of the public API.

inline float AxisOf(const Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// An oriented box as three world axes and half extents, so points can be
// moved into its frame with three dot products.
struct BoxFrame {
  explicit BoxFrame(const Box& box);

  Vector3 ToLocal(const Vector3& point) const;
  Vector3 RotateToLocal(const Vector3& direction) const;
  Vector3 ToWorld(const Vector3& local) const;
  Vector3 RotateToWorld(const Vector3& localDirection) const;
  // Half the width of the box's shadow on a unit direction.
  float RadiusAlong(const Vector3& direction) const;
  Vector3 ClampLocal(const Vector3& local) const;
  std::array<Vector3, 8> Corners() const;
  bool Contains(const Vector3& point) const;
  // The corners furthest along the direction: one corner, an edge's two or a
  // face's four.
  struct Corners4 {
    std::array<Vector3, 4> corners;
    int count = 0;

    Vector3 Centroid() const;
  };
  Corners4 SupportCorners(const Vector3& direction) const;
  BoxFrame Grown(float margin) const;

  Vector3 center;
  std::array<Vector3, 3> axes;
  std::array<float, 3> half;
};

// A sphere (a == b) or a capsule: a segment grown by a radius. Both pair
// with everything the same way, so they share one code path.
struct RoundedSegment {
  Vector3 a;
  Vector3 b;
  float radius = 0;

  Vector3 Center() const { return (a + b) * 0.5f; }
};
// Empty for a box.
std::optional<RoundedSegment> AsRoundedSegment(const Shape& shape);

// Segment parameter in [0, 1] of the point nearest to `point`; 0 for a
// segment of zero length.
float ClosestParameterOnSegment(const Vector3& a, const Vector3& b, const Vector3& point);
Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& point);

struct ClosestPair {
  Vector3 onFirst;
  Vector3 onSecond;

  float SqrDistance() const { return (onSecond - onFirst).SqrLength(); }
};
ClosestPair ClosestPointsOfSegments(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1);
// Zero distance when the segment meets the box.
ClosestPair ClosestPointsOfSegmentAndBox(const Vector3& a, const Vector3& b, const BoxFrame& box);

// The part [t0, t1] of the segment inside the box; empty when it misses.
struct SegmentPart {
  float t0 = 0;
  float t1 = 0;
};
std::optional<SegmentPart> ClipSegmentToBox(const Vector3& a, const Vector3& b, const BoxFrame& box);

// A unit vector across the segment, for shapes whose cores meet and give no
// direction of their own; prefers the side towards `hint`.
Vector3 PerpendicularTo(const Vector3& direction, const Vector3& hint);

}  // namespace engine::geometry
