/*
 * Checks Evaluate, which maps a progress t to an eased value, against a table of values at 0.25,
 * 0.5 and 0.75. The same loop pins both ends of each listed curve and the clamping outside 0..1. A
 * second test sweeps the two back curves to measure how far they dip below 0 or rise above 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/tween/Easing.h"

namespace engine {
namespace {

struct CurveCase {
  const char* name;
  Ease ease;
  std::array<float, 3> atQuarterHalfThreeQuarters;
};

// Standard formulas evaluated by hand; back curves with overshoot 1.70158.
const CurveCase kCurveCases[] = {
    {"Linear", Ease::Linear, {0.25f, 0.5f, 0.75f}},
    {"InQuad", Ease::InQuad, {0.0625f, 0.25f, 0.5625f}},
    {"OutQuad", Ease::OutQuad, {0.4375f, 0.75f, 0.9375f}},
    {"InOutQuad", Ease::InOutQuad, {0.125f, 0.5f, 0.875f}},
    {"InCubic", Ease::InCubic, {0.015625f, 0.125f, 0.421875f}},
    {"OutCubic", Ease::OutCubic, {0.578125f, 0.875f, 0.984375f}},
    {"InOutCubic", Ease::InOutCubic, {0.0625f, 0.5f, 0.9375f}},
    {"InSine", Ease::InSine, {0.0761205f, 0.2928932f, 0.6173166f}},
    {"OutSine", Ease::OutSine, {0.3826834f, 0.7071068f, 0.9238795f}},
    {"InOutSine", Ease::InOutSine, {0.1464466f, 0.5f, 0.8535534f}},
    {"InBack", Ease::InBack, {-0.0641366f, -0.0876975f, 0.1825903f}},
    {"OutBack", Ease::OutBack, {0.8174097f, 1.0876975f, 1.0641366f}},
};

TEST(EasingTest, EveryCurveMatchesItsFormulaAndPinsItsEnds) {
  for (const CurveCase& curve : kCurveCases) {
    SCOPED_TRACE(curve.name);
    // Compared exactly, unlike the inner samples with their 1e-6 allowance: an end that is off by
    // rounding would leave a tween just short of its target.
    EXPECT_EQ(Evaluate(curve.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(curve.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Evaluate(curve.ease, 0.25f), curve.atQuarterHalfThreeQuarters[0], 1e-6f);
    EXPECT_NEAR(Evaluate(curve.ease, 0.5f), curve.atQuarterHalfThreeQuarters[1], 1e-6f);
    EXPECT_NEAR(Evaluate(curve.ease, 0.75f), curve.atQuarterHalfThreeQuarters[2], 1e-6f);
    // Out of range clamps rather than extrapolating the overshoot.
    EXPECT_EQ(Evaluate(curve.ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(curve.ease, 1.5f), 1.0f);
  }
}

TEST(EasingTest, BackCurvesLeaveTheUnitRangeOnTheirOwnSide) {
  float lowest = 0.0f;
  float highest = 1.0f;
  for (int i = 1; i < 100; ++i) {
    const float t = static_cast<float>(i) / 100.0f;
    // InBack is t * t * (2.70158 * t - 1.70158), lowest near t = 0.42 at about -0.1. OutBack
    // mirrors it and peaks near t = 0.58, so steps of 0.01 come close enough to both extremes.
    lowest = std::min(lowest, Evaluate(Ease::InBack, t));
    highest = std::max(highest, Evaluate(Ease::OutBack, t));
  }
  // The well-known 10% overshoot of this constant.
  EXPECT_NEAR(lowest, -0.1f, 0.002f);
  EXPECT_NEAR(highest, 1.1f, 0.002f);
}

}  // namespace
}  // namespace engine
