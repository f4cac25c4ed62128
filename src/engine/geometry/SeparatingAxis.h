#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "engine/geometry/ShapeMath.h"

namespace engine::geometry {

// The separating axis test between two convex cores (a segment or a box).

struct Interval {
  float min = 0;
  float max = 0;
};
Interval ProjectSegment(const Vector3& a, const Vector3& b, const Vector3& axis);
Interval ProjectBox(const BoxFrame& box, const Vector3& axis);

// Candidate axes in order of preference: a later axis wins only when it is
// clearly shallower, so resting contacts keep a face normal.
class AxisList {
 public:
  // `feature` tells the caller where the axis came from. Skips directions
  // too short to trust (crosses of near-parallel edges).
  void Add(const Vector3& direction, int feature);
  // Features firstFeature + axis index.
  void AddFaces(const BoxFrame& box, int firstFeature);
  void AddCrosses(const Vector3& direction, const BoxFrame& box, int firstFeature);

  std::size_t Size() const { return count_; }
  const Vector3& Axis(std::size_t i) const { return axes_[i]; }
  int Feature(std::size_t i) const { return features_[i]; }

 private:
  std::array<Vector3, 15> axes_;
  std::array<int, 15> features_{};
  std::size_t count_ = 0;
};

// The shortest push of the first core out of the second along one axis:
// move the first core by normal * depth.
struct AxisPush {
  Vector3 normal;
  float depth = 0;
  int feature = 0;
};

// Empty when the intervals are apart (touching is not apart).
std::optional<AxisPush> PushAlong(const Vector3& axis, int feature, Interval first, Interval second);
bool IsClearlyShallower(const AxisPush& candidate, const std::optional<AxisPush>& best);

// Empty when some axis separates the cores. The projections map an axis to
// each core's Interval.
template <typename ProjectFirst, typename ProjectSecond>
std::optional<AxisPush> LeastPush(const AxisList& axes, ProjectFirst projectFirst, ProjectSecond projectSecond) {
  std::optional<AxisPush> best;
  for (std::size_t i = 0; i < axes.Size(); ++i) {
    const Vector3& axis = axes.Axis(i);
    const std::optional<AxisPush> push = PushAlong(axis, axes.Feature(i), projectFirst(axis), projectSecond(axis));
    if (!push) {
      return std::nullopt;
    }
    if (IsClearlyShallower(*push, best)) {
      best = push;
    }
  }
  return best;
}

// Feature tags of the box pair axes.
inline constexpr int kFaceOfSecond = 0;
inline constexpr int kFaceOfFirst = 3;
// Then kEdgeCross + 3 * (axis of first) + (axis of second).
inline constexpr int kEdgeCross = 6;

// Push of the box `first` out of `second`: faces of second, faces of first,
// then the edge crosses.
std::optional<AxisPush> LeastPushOfBoxes(const BoxFrame& first, const BoxFrame& second);
// Push of the segment out of the box: the box faces (features 0-2), then the
// crosses of the segment with the box edges.
std::optional<AxisPush> LeastPushOfSegment(const Vector3& a, const Vector3& b, const BoxFrame& box);

}  // namespace engine::geometry
