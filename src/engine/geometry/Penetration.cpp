#include "engine/geometry/SeparatingAxis.h"
#include "engine/geometry/ShapeMath.h"

namespace engine {

namespace {

using geometry::BoxFrame;
using geometry::RoundedSegment;

// Below this the cores count as meeting: their nearest points no longer give
// a trustworthy direction.
constexpr float kCoreContact = 1e-5f;
// Segment ends closer than this in depth lie flat against the surface.
constexpr float kFlatSpread = 1e-4f;

Penetration Flipped(const Penetration& p) { return {-p.normal, p.depth, p.point + p.normal * p.depth}; }

Vector3 Direction(const RoundedSegment& rounded) { return rounded.b - rounded.a; }

// Crossing or coinciding cores: push across both segments, towards a's side.
Vector3 CrossingNormal(const RoundedSegment& a, const RoundedSegment& b) {
  const Vector3 apart = a.Center() - b.Center();
  const Vector3 across = Vector3::Cross(Direction(a), Direction(b)).Normalized();
  if (across != Vector3::Zero()) {
    return Vector3::Dot(across, apart) < 0.0f ? -across : across;
  }
  const Vector3 longer = Direction(a).SqrLength() >= Direction(b).SqrLength() ? Direction(a) : Direction(b);
  return geometry::PerpendicularTo(longer, apart);
}

std::optional<Penetration> PenetrateRounded(const RoundedSegment& a, const RoundedSegment& b) {
  const geometry::ClosestPair pair = geometry::ClosestPointsOfSegments(a.a, a.b, b.a, b.b);
  const float reach = a.radius + b.radius;
  const float sqrDistance = pair.SqrDistance();
  if (sqrDistance >= reach * reach) {
    return std::nullopt;
  }
  const float distance = std::sqrt(sqrDistance);
  const Vector3 normal = distance > kCoreContact ? (pair.onFirst - pair.onSecond) / distance : CrossingNormal(a, b);
  return Penetration{normal, reach - distance, pair.onFirst - normal * a.radius};
}

// The deepest point of the segment's part inside the box, against the push;
// the middle of that part when it lies flat.
Vector3 DeepestOfSegment(const RoundedSegment& rounded, const BoxFrame& box, const Vector3& normal) {
  const geometry::SegmentPart part =
      geometry::ClipSegmentToBox(rounded.a, rounded.b, box).value_or(geometry::SegmentPart{});
  const Vector3 start = rounded.a + Direction(rounded) * part.t0;
  const Vector3 end = rounded.a + Direction(rounded) * part.t1;
  const float startHeight = Vector3::Dot(start, normal);
  const float endHeight = Vector3::Dot(end, normal);
  if (std::fabs(startHeight - endHeight) <= kFlatSpread) {
    return (start + end) * 0.5f;
  }
  return startHeight < endHeight ? start : end;
}

// The core meets the box: the separating axis test gives the least push of
// the core, and the radius adds to it.
std::optional<Penetration> PenetrateCoreInBox(const RoundedSegment& rounded, const BoxFrame& box) {
  const BoxFrame grown = box.Grown(kCoreContact);
  const auto push = geometry::LeastPushOfSegment(rounded.a, rounded.b, grown);
  if (!push) {
    return std::nullopt;
  }
  const Vector3 deepest = DeepestOfSegment(rounded, grown, push->normal);
  return Penetration{push->normal, push->depth - kCoreContact + rounded.radius,
                     deepest - push->normal * rounded.radius};
}

std::optional<Penetration> PenetrateRoundedBox(const RoundedSegment& rounded, const Box& shape) {
  const BoxFrame box(shape);
  const geometry::ClosestPair pair = geometry::ClosestPointsOfSegmentAndBox(rounded.a, rounded.b, box);
  const float sqrDistance = pair.SqrDistance();
  if (sqrDistance >= rounded.radius * rounded.radius) {
    return std::nullopt;
  }
  const float distance = std::sqrt(sqrDistance);
  if (distance <= kCoreContact) {
    return PenetrateCoreInBox(rounded, box);
  }
  const Vector3 normal = (pair.onFirst - pair.onSecond) / distance;
  return Penetration{normal, rounded.radius - distance, pair.onFirst - normal * rounded.radius};
}

struct Edge {
  Vector3 start;
  Vector3 end;
};

// The edge of the box along `axis` that reaches furthest in the direction.
Edge SupportEdge(const BoxFrame& box, int axis, const Vector3& direction) {
  Vector3 middle = box.center;
  for (int other = 0; other < 3; ++other) {
    if (other != axis) {
      middle += box.axes[other] * (box.half[other] * Sign(Vector3::Dot(box.axes[other], direction)));
    }
  }
  const Vector3 along = box.axes[axis] * box.half[axis];
  return {middle - along, middle + along};
}

Vector3 ClampIntoBox(const BoxFrame& box, const Vector3& point) {
  return box.ToWorld(box.ClampLocal(box.ToLocal(point)));
}

// The middle of the touching region of two facing features: a's corners
// inside b, and b's corners inside a carried onto a's deepest level.
Vector3 FaceContact(const BoxFrame& a, const BoxFrame& b, const Vector3& normal, float depth) {
  const BoxFrame looseA = a.Grown(kCoreContact);
  const BoxFrame looseB = b.Grown(kCoreContact);
  const BoxFrame::Corners4 ofA = a.SupportCorners(-normal);
  const BoxFrame::Corners4 ofB = b.SupportCorners(normal);
  Vector3 sum;
  int count = 0;
  for (int i = 0; i < ofA.count; ++i) {
    if (looseB.Contains(ofA.corners[i])) {
      sum += ofA.corners[i];
      ++count;
    }
  }
  for (int i = 0; i < ofB.count; ++i) {
    if (looseA.Contains(ofB.corners[i])) {
      sum += ofB.corners[i] - normal * depth;
      ++count;
    }
  }
  // Faces that cross without a corner inside: near enough for a contact.
  return count > 0 ? sum / static_cast<float>(count) : ClampIntoBox(b, ofA.Centroid());
}

Vector3 DeepestOfBox(const BoxFrame& a, const BoxFrame& b, const geometry::AxisPush& push) {
  if (push.feature < geometry::kEdgeCross) {
    return FaceContact(a, b, push.normal, push.depth);
  }
  const int cross = push.feature - geometry::kEdgeCross;
  const Edge edgeOfA = SupportEdge(a, cross / 3, -push.normal);
  const Edge edgeOfB = SupportEdge(b, cross % 3, push.normal);
  return geometry::ClosestPointsOfSegments(edgeOfA.start, edgeOfA.end, edgeOfB.start, edgeOfB.end).onFirst;
}

std::optional<Penetration> PenetrateBoxes(const Box& shapeA, const Box& shapeB) {
  const BoxFrame a(shapeA);
  const BoxFrame b(shapeB);
  const auto push = geometry::LeastPushOfBoxes(a, b);
  if (!push || push->depth <= 0.0f) {
    return std::nullopt;
  }
  return Penetration{push->normal, push->depth, DeepestOfBox(a, b, *push)};
}

std::optional<Penetration> WithDepth(const std::optional<Penetration>& penetration) {
  return penetration && penetration->depth > 0.0f ? penetration : std::nullopt;
}

}  // namespace

std::optional<Penetration> Penetrate(const Shape& a, const Shape& b) {
  const auto roundedA = geometry::AsRoundedSegment(a);
  const auto roundedB = geometry::AsRoundedSegment(b);
  if (roundedA && roundedB) {
    return WithDepth(PenetrateRounded(*roundedA, *roundedB));
  }
  if (roundedA) {
    return WithDepth(PenetrateRoundedBox(*roundedA, std::get<Box>(b)));
  }
  if (roundedB) {
    const auto penetration = WithDepth(PenetrateRoundedBox(*roundedB, std::get<Box>(a)));
    return penetration ? std::optional(Flipped(*penetration)) : std::nullopt;
  }
  return PenetrateBoxes(std::get<Box>(a), std::get<Box>(b));
}

}  // namespace engine
