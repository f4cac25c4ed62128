/*
 * Checks the scalar helpers: tolerant comparison, clamping, interpolation, wrapping of values and
 * angles, stepping and sign. The tests aim at edges, such as an empty range, a negative input, a
 * half turn or a step past the target. Exact comparison is used where the result has an exact
 * float value, and a tolerance where rounding may creep in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/MathUtil.h"

namespace engine {
namespace {

// Smallest positive float. Small multiples of it are exact, so the cases below can sit right at
// the limit.
constexpr float kDenorm = std::numeric_limits<float>::denorm_min();

struct ApproximatelyCase {
  float a;
  float b;
  bool expected;
};

// Near zero a fixed floor of 8 denormals decides, and for larger values a tolerance that grows
// with them: at 1e6 a gap of 0.5 passes and 2 does not.
TEST(MathUtilTest, ApproximatelyAtItsBoundaries) {
  const ApproximatelyCase cases[] = {
      {0.0f, 0.0f, true},
      {0.0f, 7.0f * kDenorm, true},
      {0.0f, 8.0f * kDenorm, false},  // strictly less than the floor
      {-7.0f * kDenorm, 0.0f, true},
      {-4.0f * kDenorm, 4.0f * kDenorm, false},
      {std::numeric_limits<float>::min(), 0.0f, false},  // smallest normal is far above the floor
      {1.0f, 1.0f + 5e-7f, true},
      {1.0f, 1.0f + 2e-6f, false},
      {1e6f, 1e6f + 0.5f, true},
      {1e6f, 1e6f + 2.0f, false},
      {-1e6f, -1e6f - 0.5f, true},
      {1e30f, std::nextafter(1e30f, 2e30f), true},
      {1e30f, 1.000002e30f, false},
      {1.0f, -1.0f, false},
      {0.1f + 0.2f, 0.3f, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(Approximately(c.b, c.a), c.expected) << "symmetric: " << c.b << " vs " << c.a;
  }
}

TEST(MathUtilTest, ClampAndLerpFamily) {
  EXPECT_EQ(Clamp(5.0f, 0.0f, 2.0f), 2.0f);
  EXPECT_EQ(Clamp(-5.0f, 0.0f, 2.0f), 0.0f);
  EXPECT_EQ(Clamp01(0.25f), 0.25f);
  EXPECT_EQ(ClampInt(-3, 0, 10), 0);
  EXPECT_EQ(ClampInt(30, 0, 10), 10);

  EXPECT_EQ(Lerp(2.0f, 4.0f, 0.5f), 3.0f);
  EXPECT_EQ(Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_EQ(LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_EQ(LerpUnclamped(2.0f, 4.0f, -1.0f), 0.0f);

  EXPECT_EQ(InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  // The range may run downwards: (3.5 - 4) / (2 - 4) = 0.25.
  EXPECT_EQ(InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
  EXPECT_EQ(InverseLerp(2.0f, 4.0f, 10.0f), 1.0f);
  EXPECT_EQ(InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);  // empty range must not divide by zero
}

TEST(MathUtilTest, RepeatWrapsNegativesIntoRange) {
  EXPECT_FLOAT_EQ(Repeat(7.0f, 3.0f), 1.0f);
  EXPECT_FLOAT_EQ(Repeat(-1.0f, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(Repeat(-3.0f, 3.0f), 0.0f);
  // -1e-8 + 360 rounds to 360 in float, so the upper bound has to be allowed here.
  const float tiny = Repeat(-1e-8f, 360.0f);
  EXPECT_GE(tiny, 0.0f);
  EXPECT_LE(tiny, 360.0f);
}

// The difference is wrapped into half a turn either way: 45 to -405 is -450, which becomes -90. An
// exact half turn is expected as +180.
TEST(MathUtilTest, DeltaAngleTakesTheShortWay) {
  struct Case {
    float current;
    float target;
    float expected;
  };
  const Case cases[] = {
      {0.0f, 90.0f, 90.0f},   {0.0f, 190.0f, -170.0f}, {350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f},
      {0.0f, 180.0f, 180.0f}, {720.0f, 0.0f, 0.0f},    {-90.0f, 90.0f, 180.0f}, {45.0f, -405.0f, -90.0f},
  };
  for (const auto& c : cases) {
    const float delta = DeltaAngle(c.current, c.target);
    EXPECT_NEAR(delta, c.expected, 1e-4f) << c.current << " -> " << c.target;
    EXPECT_GE(delta, -180.0f);
    EXPECT_LE(delta, 180.0f);
  }
}

TEST(MathUtilTest, MoveTowardsStopsAtTarget) {
  EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  // A full step would reach 12, so the result stops at the target.
  EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_EQ(MoveTowards(10.0f, 10.0f, 0.0f), 10.0f);
}

TEST(MathUtilTest, SignTreatsZeroAsPositive) {
  EXPECT_EQ(Sign(0.0f), 1.0f);
  // Negative zero compares equal to zero, so it counts as positive too.
  EXPECT_EQ(Sign(-0.0f), 1.0f);
  EXPECT_EQ(Sign(-1e-30f), -1.0f);
  EXPECT_EQ(Sign(5.0f), 1.0f);
}

TEST(MathUtilTest, AngleConstantsAreInverse) {
  EXPECT_FLOAT_EQ(180.0f * kDeg2Rad, kPi);
  EXPECT_FLOAT_EQ(kPi * kRad2Deg, 180.0f);
}

}  // namespace
}  // namespace engine
