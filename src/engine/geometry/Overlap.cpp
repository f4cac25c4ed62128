/*
 * Tells whether two shapes overlap, touching included, without working out a push or a contact.
 * The pair is sorted by kind: two rounded shapes compare the distance between their cores with
 * both radii, a rounded shape and a box compare the core's distance to the box with one radius,
 * and two boxes take the separating axis test. The rounded cases compare squares, so they need no
 * square root here.
 */
#include <cmath>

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

// The separating axis test as a yes or no, in the first box's frame: no
// axes are built or normalised, and the first gap ends it. Crosses of
// near-parallel edges are skipped, as the push search skips them.
bool BoxesOverlap(const BoxFrame& a, const BoxFrame& b) {
  const Vector3 offset = b.center - a.center;
  float turn[3][3];
  float absTurn[3][3];
  float t[3];
  for (int i = 0; i < 3; ++i) {
    t[i] = Vector3::Dot(offset, a.axes[i]);
    for (int j = 0; j < 3; ++j) {
      // The cosine between axis i of a and axis j of b, so column j is b's axis j seen in a's
      // frame.
      turn[i][j] = Vector3::Dot(a.axes[i], b.axes[j]);
      absTurn[i][j] = std::fabs(turn[i][j]);
    }
  }
  for (int i = 0; i < 3; ++i) {
    const float reach = a.half[i] + b.half[0] * absTurn[i][0] + b.half[1] * absTurn[i][1] + b.half[2] * absTurn[i][2];
    if (std::fabs(t[i]) > reach) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float reach = a.half[0] * absTurn[0][j] + a.half[1] * absTurn[1][j] + a.half[2] * absTurn[2][j] + b.half[j];
    if (std::fabs(t[0] * turn[0][j] + t[1] * turn[1][j] + t[2] * turn[2][j]) > reach) return false;
  }
  constexpr float kShortestCrossSqrLength = 1e-10f;
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      // The cross of two unit axes has the squared length 1 - cos^2, so no cross has to be built
      // to measure it.
      if (1.0f - turn[i][j] * turn[i][j] <= kShortestCrossSqrLength) continue;
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // The cross axis keeps its own length, which scales the reach and the gap alike. It is
      // perpendicular to edge i of a and edge j of b, so those two half extents add nothing.
      const float reach = a.half[i1] * absTurn[i2][j] + a.half[i2] * absTurn[i1][j] + b.half[j1] * absTurn[i][j2] +
                          b.half[j2] * absTurn[i][j1];
      if (std::fabs(t[i2] * turn[i1][j] - t[i1] * turn[i2][j]) > reach) return false;
    }
  }
  return true;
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
  return BoxesOverlap(BoxFrame(std::get<Box>(a)), BoxFrame(std::get<Box>(b)));
}

}  // namespace engine
