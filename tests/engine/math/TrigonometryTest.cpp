/*
 * Checks the engine's float trigonometry against the standard library's double-precision
 * functions. Two sweeps pass each result and its double counterpart to CloseToTruth, which rounds
 * the truth to float and measures the gap with UlpsApart. The last test compares with fixed values
 * instead, at zero, on the axes, at the ends of the arc functions' range and for NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/math/MathUtil.h"
#include "engine/math/Trigonometry.h"

namespace engine {
namespace {

// Distance in representable floats; 0 means the same float.
std::int64_t UlpsApart(float a, float b) {
  std::int32_t ia;
  std::int32_t ib;
  std::memcpy(&ia, &a, sizeof ia);
  std::memcpy(&ib, &b, sizeof ib);
  // Float bits are sign and magnitude, so negatives are mirrored to make the integers rise with
  // the floats. -0.0f has the bits of INT32_MIN and becomes 0, equal to +0.0f; the next float
  // below becomes -1.
  if (ia < 0) ia = INT32_MIN - ia;
  if (ib < 0) ib = INT32_MIN - ib;
  // Widened first, because large floats of opposite sign lie further apart than 32 bits can count.
  return std::llabs(static_cast<std::int64_t>(ia) - ib);
}

// Against the double-precision library rounded to float: at most one float
// apart (or a hair from zero, where ulps are meaningless).
::testing::AssertionResult CloseToTruth(float ours, double truth) {
  const auto expected = static_cast<float>(truth);
  if (UlpsApart(ours, expected) <= 1 || std::fabs(ours - expected) < 1e-9f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ours << " vs " << expected << " (" << UlpsApart(ours, expected) << " ulps)";
}

TEST(TrigonometryTest, SineAndCosineAreWithinAnUlpOverManyTurns) {
  for (int i = -200000; i <= 200000; ++i) {
    // Reaches 1462 radians, about 232 turns, in both directions. The truth is computed from this
    // rounded x, so its rounding does not count as an error.
    const float x = static_cast<float>(i) * 0.00731f;
    ASSERT_TRUE(CloseToTruth(Sin(x), std::sin(static_cast<double>(x)))) << "sin " << x;
    ASSERT_TRUE(CloseToTruth(Cos(x), std::cos(static_cast<double>(x)))) << "cos " << x;
  }
}

TEST(TrigonometryTest, ArcFunctionsAreWithinAnUlp) {
  for (int i = -20000; i <= 20000; ++i) {
    const float v = static_cast<float>(i) / 20000.0f;
    ASSERT_TRUE(CloseToTruth(Asin(v), std::asin(static_cast<double>(v)))) << "asin " << v;
    ASSERT_TRUE(CloseToTruth(Acos(v), std::acos(static_cast<double>(v)))) << "acos " << v;
    const float wide = v * 1000.0f;
    ASSERT_TRUE(CloseToTruth(Atan(wide), std::atan(static_cast<double>(wide)))) << "atan " << wide;
  }
  // Steps of 0.1 degree round a circle of radius 3 visit all four quadrants.
  for (int i = 0; i < 3600; ++i) {
    const double angle = i * kPi / 1800.0;
    const auto y = static_cast<float>(3.0 * std::sin(angle));
    const auto x = static_cast<float>(3.0 * std::cos(angle));
    ASSERT_TRUE(CloseToTruth(Atan2(y, x), std::atan2(static_cast<double>(y), static_cast<double>(x))))
        << y << ", " << x;
  }
}

TEST(TrigonometryTest, SpecialValues) {
  EXPECT_EQ(Sin(0.0f), 0.0f);
  EXPECT_EQ(Cos(0.0f), 1.0f);
  EXPECT_EQ(Atan2(0.0f, 1.0f), 0.0f);
  EXPECT_EQ(Atan2(0.0f, -1.0f), kPi);
  EXPECT_EQ(Atan2(1.0f, 0.0f), kPi / 2);
  EXPECT_EQ(Atan2(-1.0f, 0.0f), -kPi / 2);
  EXPECT_EQ(Atan2(0.0f, 0.0f), 0.0f);
  EXPECT_EQ(Acos(1.0f), 0.0f);
  EXPECT_EQ(Acos(-1.0f), kPi);
  EXPECT_EQ(Acos(1.0000001f), 0.0f) << "rounding just past 1 is not NaN";
  EXPECT_EQ(Asin(1.0f), kPi / 2);
  EXPECT_TRUE(std::isnan(Sin(NAN)));
  EXPECT_TRUE(std::isnan(Cos(INFINITY)));
}

}  // namespace
}  // namespace engine
