#include "engine/geometry/SeparatingAxis.h"
#include "engine/geometry/ShapeMath.h"

namespace engine {

namespace {

using geometry::BoxFrame;
using geometry::RoundedSegment;

bool Within(float sqrDistance, float reach) { return sqrDistance <= reach * reach; }

bool RoundedOverlap(const RoundedSegment& a, const RoundedSegment& b) {
  return Within(geometry::ClosestPointsOfSegments(a.a, a.b, b.a, b.b).SqrDistance(), a.radius + b.radius);
}

bool RoundedOverlapsBox(const RoundedSegment& rounded, const Box& box) {
  return Within(geometry::ClosestPointsOfSegmentAndBox(rounded.a, rounded.b, BoxFrame(box)).SqrDistance(),
                rounded.radius);
}

}  // namespace

bool Overlaps(const Shape& a, const Shape& b) {
  const auto roundedA = geometry::AsRoundedSegment(a);
  const auto roundedB = geometry::AsRoundedSegment(b);
  if (roundedA && roundedB) {
    return RoundedOverlap(*roundedA, *roundedB);
  }
  if (roundedA) {
    return RoundedOverlapsBox(*roundedA, std::get<Box>(b));
  }
  if (roundedB) {
    return RoundedOverlapsBox(*roundedB, std::get<Box>(a));
  }
  return geometry::LeastPushOfBoxes(BoxFrame(std::get<Box>(a)), BoxFrame(std::get<Box>(b))).has_value();
}

}  // namespace engine
