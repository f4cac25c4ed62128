/*
 * Turns a progress value into an eased one by picking a curve from a table indexed by the enum.
 * Evaluate handles both ends itself, so the curves run only strictly between 0 and 1.
 */
#include "engine/tween/Easing.h"

#include <array>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/Trigonometry.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;
// One more than kBack, so the two terms of InBack differ by exactly the 1 needed at the end.
// Halfway, InBack gives about 0.338 - 0.425 = -0.088, the dip below the start.
constexpr float kBackInOut = kBack + 1.0f;

float Linear(float t) { return t; }
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
float InOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t); }
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) {
  const float rest = 1.0f - t;
  return 1.0f - rest * rest * rest;
}
float InOutCubic(float t) {
  const float rest = 1.0f - t;
  return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * rest * rest * rest;
}
float InSine(float t) { return 1.0f - Cos(t * kPi * 0.5f); }
float OutSine(float t) { return Sin(t * kPi * 0.5f); }
float InOutSine(float t) { return 0.5f * (1.0f - Cos(t * kPi)); }
float InBack(float t) { return kBackInOut * t * t * t - kBack * t * t; }
// InBack mirrored, 1 - InBack(1 - t), so halfway it is already past the goal at about 1.088.
float OutBack(float t) {
  const float rest = t - 1.0f;
  return 1.0f + kBackInOut * rest * rest * rest + kBack * rest * rest;
}

using Curve = float (*)(float);

// In the order of the enum.
constexpr std::array<Curve, 12> kCurves = {Linear,     InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
                                           InOutCubic, InSine, OutSine, InOutSine, InBack,  OutBack};
// Catches a missing or extra entry, but not two entries swapped.
static_assert(kCurves.size() == static_cast<std::size_t>(Ease::OutBack) + 1);

}  // namespace

float Evaluate(Ease ease, float t) {
  // Pinned ends keep tweens landing exactly where they were told.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return kCurves[static_cast<std::size_t>(ease)](t);
}

}  // namespace engine
