/*
 * Finds the shortest push that parts two convex cores. Candidate axes are gathered with face
 * normals before edge crosses, both cores are projected onto each axis as intervals, and the
 * overlap of the intervals gives the push along it. One axis without overlap ends the search with
 * no result. Otherwise the shallowest push wins, with a small margin in favour of earlier axes, so
 * the order of the Add calls matters.
 */
#include "engine/geometry/SeparatingAxis.h"

#include <algorithm>

namespace engine::geometry {

namespace {

// How much shallower a later axis must be to replace an earlier one.
constexpr float kPreferEarlierAxis = 1e-4f;
constexpr float kShortestAxisSqrLength = 1e-10f;

}  // namespace

Interval ProjectSegment(const Vector3& a, const Vector3& b, const Vector3& axis) {
  const float projectedA = Vector3::Dot(a, axis);
  const float projectedB = Vector3::Dot(b, axis);
  return {std::min(projectedA, projectedB), std::max(projectedA, projectedB)};
}

Interval ProjectBox(const BoxFrame& box, const Vector3& axis) {
  const float middle = Vector3::Dot(box.center, axis);
  const float radius = box.RadiusAlong(axis);
  return {middle - radius, middle + radius};
}

void AxisList::Add(const Vector3& direction, int feature) {
  const float sqrLength = direction.SqrLength();
  // Unit axes make the depths comparable as distances. A skipped direction takes no slot, so the
  // feature is stored beside the axis instead of being read from its index.
  if (sqrLength > kShortestAxisSqrLength) {
    axes_[count_] = direction / std::sqrt(sqrLength);
    features_[count_] = feature;
    ++count_;
  }
}

void AxisList::AddFaces(const BoxFrame& box, int firstFeature) {
  for (int axis = 0; axis < 3; ++axis) {
    Add(box.axes[axis], firstFeature + axis);
  }
}

void AxisList::AddCrosses(const Vector3& direction, const BoxFrame& box, int firstFeature) {
  for (int axis = 0; axis < 3; ++axis) {
    Add(Vector3::Cross(direction, box.axes[axis]), firstFeature + axis);
  }
}

std::optional<AxisPush> PushAlong(const Vector3& axis, int feature, Interval first, Interval second) {
  // For first [0, 2] and second [1.5, 4], forward is 4 and backward is 0.5, so the first core
  // moves 0.5 against the axis.
  const float forward = second.max - first.min;
  const float backward = first.max - second.min;
  if (forward < 0.0f || backward < 0.0f) {
    return std::nullopt;
  }
  // Ties go forward so coinciding centres still get one fixed answer.
  return forward <= backward ? AxisPush{axis, forward, feature} : AxisPush{-axis, backward, feature};
}

bool IsClearlyShallower(const AxisPush& candidate, const std::optional<AxisPush>& best) {
  return !best || candidate.depth < best->depth - kPreferEarlierAxis;
}

std::optional<AxisPush> LeastPushOfBoxes(const BoxFrame& first, const BoxFrame& second) {
  // Three faces of each box and nine crosses make 15 axes at most, which is all the room the list
  // has.
  AxisList axes;
  axes.AddFaces(second, kFaceOfSecond);
  axes.AddFaces(first, kFaceOfFirst);
  for (int axis = 0; axis < 3; ++axis) {
    axes.AddCrosses(first.axes[axis], second, kEdgeCross + 3 * axis);
  }
  return LeastPush(
      axes, [&](const Vector3& axis) { return ProjectBox(first, axis); },
      [&](const Vector3& axis) { return ProjectBox(second, axis); });
}

std::optional<AxisPush> LeastPushOfSegment(const Vector3& a, const Vector3& b, const BoxFrame& box) {
  AxisList axes;
  axes.AddFaces(box, 0);
  axes.AddCrosses(b - a, box, 3);
  return LeastPush(
      axes, [&](const Vector3& axis) { return ProjectSegment(a, b, axis); },
      [&](const Vector3& axis) { return ProjectBox(box, axis); });
}

}  // namespace engine::geometry
