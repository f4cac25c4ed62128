/*
 * The geometry shared by the shape queries: an oriented box frame, the reduction of spheres and
 * capsules to a segment with a radius, and nearest points among points, segments and boxes. Box
 * work happens in local coordinates, where the box is centred on the origin and clamping to the
 * half extents gives its nearest point. The search between a segment and a box cuts the segment at
 * the face planes, minimises the squared distance on each piece and keeps the best.
 */
#include "engine/geometry/ShapeMath.h"

#include <algorithm>

namespace engine::geometry {

namespace {

// Segments with a squared length up to this count as single points, which keeps their length out
// of the divisions.
constexpr float kDegenerateSqrLength = 1e-12f;

Vector3 PointOnSegment(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

// Squared distance from a local point to the box, and the box point nearest.
float SqrDistanceToLocalBox(const BoxFrame& box, const Vector3& local, Vector3& nearest) {
  nearest = box.ClampLocal(local);
  return (local - nearest).SqrLength();
}

// Segment parameters where the segment crosses a face plane of the box, with
// both ends: between two of them the squared distance is one quadratic.
struct Crossings {
  // Two ends and at most two crossings on each of three axes fit exactly; Add does not check the
  // bound.
  std::array<float, 8> t;
  std::size_t count = 0;

  void Add(float value) { t[count++] = value; }
};

Crossings SlabCrossings(const Vector3& origin, const Vector3& delta, const BoxFrame& box) {
  Crossings crossings;
  crossings.Add(0.0f);
  crossings.Add(1.0f);
  for (int axis = 0; axis < 3; ++axis) {
    const float d = AxisOf(delta, axis);
    if (d == 0.0f) {
      continue;
    }
    for (const float bound : {-box.half[axis], box.half[axis]}) {
      const float t = (bound - AxisOf(origin, axis)) / d;
      // The ends are in the list already. Equal crossings may still occur, and the caller skips
      // the empty pieces between them.
      if (t > 0.0f && t < 1.0f) {
        crossings.Add(t);
      }
    }
  }
  std::sort(crossings.t.begin(), crossings.t.begin() + crossings.count);
  return crossings;
}

struct IntervalMinimum {
  float t = 0;
  // The distance is the same all along the interval.
  bool flat = false;
};

// Minimises the quadratic that holds on [t0, t1]: the axes outside the box
// at the interval's middle each add (offset + d t)^2. A flat interval gives
// its middle, so a capsule lying along a face touches at its middle.
IntervalMinimum MinimiseOnInterval(const Vector3& origin, const Vector3& delta, const BoxFrame& box, float t0,
                                   float t1) {
  // No face plane is crossed within the piece, so its middle tells on which side of each slab the
  // whole piece lies.
  const float middle = 0.5f * (t0 + t1);
  float linear = 0.0f;
  float quadratic = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = AxisOf(origin, axis);
    const float d = AxisOf(delta, axis);
    const float at = o + d * middle;
    const float h = box.half[axis];
    if (at > h || at < -h) {
      const float offset = o - (at > h ? h : -h);
      linear += offset * d;
      quadratic += d * d;
    }
  }
  if (quadratic <= 0.0f) {
    return {middle, true};
  }
  // The sum is quadratic * t^2 + 2 * linear * t plus a constant, least at -linear / quadratic.
  // With o = 3, d = -4 and h = 1 on one axis, the offset is 2, linear is -8 and quadratic is 16,
  // so t = 0.5, where the segment reaches the face.
  return {Clamp(-linear / quadratic, t0, t1), false};
}

}  // namespace

BoxFrame::BoxFrame(const Box& box) : center(box.center), half{box.halfExtents.x, box.halfExtents.y, box.halfExtents.z} {
  // The columns of the rotation matrix, divided by the quaternion's squared
  // length so a rotation of any length turns without skewing; zero is none.
  const Quaternion& q = box.rotation;
  const float sqrLength = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  const float s = sqrLength > 0.0f ? 2.0f / sqrLength : 0.0f;
  const float xx = q.x * q.x * s, yy = q.y * q.y * s, zz = q.z * q.z * s;
  const float xy = q.x * q.y * s, xz = q.x * q.z * s, yz = q.y * q.z * s;
  const float wx = q.w * q.x * s, wy = q.w * q.y * s, wz = q.w * q.z * s;
  // For x, y, z, w of 0, 0, 2, 2, s is 0.25 and both zz and wz are 1, so the first axis becomes
  // (0, 1, 0), a quarter turn about z.
  axes = {Vector3(1.0f - yy - zz, xy + wz, xz - wy), Vector3(xy - wz, 1.0f - xx - zz, yz + wx),
          Vector3(xz + wy, yz - wx, 1.0f - xx - yy)};
}

Vector3 BoxFrame::ToLocal(const Vector3& point) const { return RotateToLocal(point - center); }

Vector3 BoxFrame::RotateToLocal(const Vector3& direction) const {
  // The axes are perpendicular unit vectors, so these dot products undo RotateToWorld without an
  // inverse matrix.
  return {Vector3::Dot(direction, axes[0]), Vector3::Dot(direction, axes[1]), Vector3::Dot(direction, axes[2])};
}

Vector3 BoxFrame::ToWorld(const Vector3& local) const { return center + RotateToWorld(local); }

Vector3 BoxFrame::RotateToWorld(const Vector3& localDirection) const {
  return axes[0] * localDirection.x + axes[1] * localDirection.y + axes[2] * localDirection.z;
}

// Half the box's width along the direction. It scales with the direction's length, so only a unit
// direction gives a true distance.
float BoxFrame::RadiusAlong(const Vector3& direction) const {
  float radius = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    radius += half[axis] * std::fabs(Vector3::Dot(axes[axis], direction));
  }
  return radius;
}

Vector3 BoxFrame::ClampLocal(const Vector3& local) const {
  return {Clamp(local.x, -half[0], half[0]), Clamp(local.y, -half[1], half[1]), Clamp(local.z, -half[2], half[2])};
}

std::array<Vector3, 8> BoxFrame::Corners() const {
  std::array<Vector3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the sides on x, y and z, so corner 5 is at +x, -y, +z.
    corners[i] = ToWorld({(i & 1) ? half[0] : -half[0], (i & 2) ? half[1] : -half[1], (i & 4) ? half[2] : -half[2]});
  }
  return corners;
}

bool BoxFrame::Contains(const Vector3& point) const {
  const Vector3 local = ToLocal(point);
  return ClampLocal(local) == local;
}

BoxFrame::Corners4 BoxFrame::SupportCorners(const Vector3& direction) const {
  const std::array<Vector3, 8> corners = Corners();
  float furthest = Vector3::Dot(corners[0], direction);
  for (const Vector3& corner : corners) {
    furthest = std::max(furthest, Vector3::Dot(corner, direction));
  }
  // Rounding keeps a face's corners from projecting exactly alike.
  const float tolerance = 1e-4f * (1.0f + half[0] + half[1] + half[2]);
  Corners4 support;
  for (const Vector3& corner : corners) {
    // The cap protects the array: on a box thinner than the tolerance, corners of the opposite
    // face pass as well.
    if (support.count < 4 && Vector3::Dot(corner, direction) >= furthest - tolerance) {
      support.corners[support.count++] = corner;
    }
  }
  return support;
}

Vector3 BoxFrame::Corners4::Centroid() const {
  Vector3 sum;
  for (int i = 0; i < count; ++i) {
    sum += corners[i];
  }
  return sum / static_cast<float>(count);
}

BoxFrame BoxFrame::Grown(float margin) const {
  BoxFrame grown = *this;
  for (float& h : grown.half) {
    h += margin;
  }
  return grown;
}

// A sphere becomes a segment with both ends at its centre, so it shares the capsule's code.
// Callers take an empty result to mean a Box.
std::optional<RoundedSegment> AsRoundedSegment(const Shape& shape) {
  if (const auto* sphere = std::get_if<Sphere>(&shape)) {
    return RoundedSegment{sphere->center, sphere->center, sphere->radius};
  }
  if (const auto* capsule = std::get_if<Capsule>(&shape)) {
    return RoundedSegment{capsule->a, capsule->b, capsule->radius};
  }
  return std::nullopt;
}

float ClosestParameterOnSegment(const Vector3& a, const Vector3& b, const Vector3& point) {
  const Vector3 delta = b - a;
  const float sqrLength = delta.SqrLength();
  return sqrLength > kDegenerateSqrLength ? Clamp01(Vector3::Dot(point - a, delta) / sqrLength) : 0.0f;
}

Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& point) {
  return PointOnSegment(a, b, ClosestParameterOnSegment(a, b, point));
}

ClosestPair ClosestPointsOfSegments(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1) {
  const Vector3 d1 = a1 - a0;
  const Vector3 d2 = b1 - b0;
  // The pair minimises |r + s * d1 - t * d2| with s and t held to 0 to 1.
  const Vector3 r = a0 - b0;
  const float a = d1.SqrLength();
  const float e = d2.SqrLength();
  const float f = Vector3::Dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  if (a <= kDegenerateSqrLength) {
    t = e > kDegenerateSqrLength ? Clamp01(f / e) : 0.0f;
  } else {
    const float c = Vector3::Dot(d1, r);
    if (e <= kDegenerateSqrLength) {
      s = Clamp01(-c / a);
    } else {
      const float b = Vector3::Dot(d1, d2);
      const float denominator = a * e - b * b;
      // Parallel segments: any s works, the clamp of t below fixes the pair.
      s = denominator > 1e-6f * a * e ? Clamp01((b * f - c * e) / denominator) : 0.0f;
      t = (b * s + f) / e;
      // Clamping t moves the second point to an end of its segment, so s has to be found again for
      // that end.
      if (t < 0.0f) {
        t = 0.0f;
        s = Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = Clamp01((b - c) / a);
      }
    }
  }
  return {PointOnSegment(a0, a1, s), PointOnSegment(b0, b1, t)};
}

ClosestPair ClosestPointsOfSegmentAndBox(const Vector3& a, const Vector3& b, const BoxFrame& box) {
  // The squared distance along the segment is convex and piecewise
  // quadratic, so the exact minimum is the best of the pieces' minima.
  const Vector3 origin = box.ToLocal(a);
  const Vector3 delta = box.RotateToLocal(b - a);
  const Crossings crossings = SlabCrossings(origin, delta, box);
  float bestT = 0.0f;
  Vector3 bestNearest;
  float bestSqrDistance = SqrDistanceToLocalBox(box, origin, bestNearest);
  // A distance of zero cannot be beaten, so the first touching point found ends the search.
  for (std::size_t i = 0; i + 1 < crossings.count && bestSqrDistance > 0.0f; ++i) {
    const float t0 = crossings.t[i];
    const float t1 = crossings.t[i + 1];
    if (t1 <= t0) {
      continue;
    }
    const IntervalMinimum minimum = MinimiseOnInterval(origin, delta, box, t0, t1);
    Vector3 nearest;
    const float sqrDistance = SqrDistanceToLocalBox(box, origin + delta * minimum.t, nearest);
    // A flat piece also wins a tie, so its middle replaces an equally near end found earlier.
    if (sqrDistance < bestSqrDistance || (minimum.flat && sqrDistance <= bestSqrDistance)) {
      bestT = minimum.t;
      bestNearest = nearest;
      bestSqrDistance = sqrDistance;
    }
  }
  return {PointOnSegment(a, b, bestT), box.ToWorld(bestNearest)};
}

std::optional<SegmentPart> ClipSegmentToBox(const Vector3& a, const Vector3& b, const BoxFrame& box) {
  const Vector3 origin = box.ToLocal(a);
  const Vector3 delta = box.RotateToLocal(b - a);
  SegmentPart part{0.0f, 1.0f};
  for (int axis = 0; axis < 3; ++axis) {
    const float o = AxisOf(origin, axis);
    const float d = AxisOf(delta, axis);
    const float h = box.half[axis];
    if (d == 0.0f) {
      if (o < -h || o > h) {
        return std::nullopt;
      }
      continue;
    }
    const float enter = (-h - o) / d;
    const float leave = (h - o) / d;
    // A negative d swaps enter and leave, hence the min and max. From local x = -3 to 1 with h =
    // 1, they are 0.5 and 1, so the second half of the segment remains.
    part.t0 = std::max(part.t0, std::min(enter, leave));
    part.t1 = std::min(part.t1, std::max(enter, leave));
  }
  if (part.t0 > part.t1) {
    return std::nullopt;
  }
  return part;
}

Vector3 PerpendicularTo(const Vector3& direction, const Vector3& hint) {
  // A candidate parallel to the direction leaves nothing after the projection. Up and Right cannot
  // both be parallel to it, so one of them can stand in for a useless hint.
  for (const Vector3& candidate : {hint, Vector3::Up(), Vector3::Right()}) {
    const Vector3 across = Vector3::ProjectOnPlane(candidate, direction).Normalized();
    if (across != Vector3::Zero()) {
      return across;
    }
  }
  return Vector3::Up();
}

}  // namespace engine::geometry
