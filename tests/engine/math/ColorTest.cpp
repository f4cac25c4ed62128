/*
 * Checks colour constants, arithmetic, blending and the conversion to and from hue, saturation and
 * value. Hue is a fraction of a full turn, so red is 0, green 1/3 and blue 2/3. Known pairs are
 * checked in both directions first, then other colours are sent there and back, and last come hues
 * outside the normal range.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/Color.h"
#include "engine/math/MathTestSupport.h"

namespace engine {
namespace {

// The comparisons are strict and cover alpha too; a NaN in a channel makes the result false.
bool NearColor(const Color& a, const Color& b, float tolerance = 1e-5f) {
  return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance &&
         std::fabs(a.a - b.a) < tolerance;
}

TEST(ColorTest, ConstantsAndOperators) {
  static_assert(Color(0.5f, 0.5f, 0.5f).a == 1.0f);
  static_assert(Color::Clear() == Color(0.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(Color::Yellow(), Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
  // Alpha takes part in the arithmetic and sums are not clamped: 1 + 1 * 0.5 = 1.5.
  EXPECT_EQ(Color::Red() + Color::Green() * 0.5f, Color(1.0f, 0.5f, 0.0f, 1.5f));
  EXPECT_EQ(Color(0.5f, 1.0f, 0.25f, 0.5f) * Color(0.5f, 0.5f, 4.0f, 2.0f), Color(0.25f, 0.5f, 1.0f, 1.0f));
  EXPECT_EQ(2.0f * Color::Blue(), Color::Blue() * 2.0f);
  EXPECT_NE(Color::White(), Color::Black());
}

TEST(ColorTest, LerpIsClamped) {
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(Color::Lerp(Color::Clear(), Color::White(), 2.0f), Color::White());
  EXPECT_EQ(Color::Lerp(Color::Clear(), Color::White(), -1.0f), Color::Clear());
}

struct HsvCase {
  Color rgb;
  float h;
  float s;
  float v;
};

// Greys have no hue, and black no saturation either; both are reported as 0. For (1, 0, 0.5) the
// hue comes out as -0.5 / 6 = -1/12, which wraps to 11/12.
TEST(ColorTest, KnownHsvValues) {
  const HsvCase cases[] = {
      {Color::Red(), 0.0f, 1.0f, 1.0f},
      {Color::Green(), 1.0f / 3.0f, 1.0f, 1.0f},
      {Color::Blue(), 2.0f / 3.0f, 1.0f, 1.0f},
      {{1.0f, 1.0f, 0.0f}, 1.0f / 6.0f, 1.0f, 1.0f},
      {{0.0f, 1.0f, 1.0f}, 0.5f, 1.0f, 1.0f},
      {{1.0f, 0.0f, 1.0f}, 5.0f / 6.0f, 1.0f, 1.0f},
      {{1.0f, 0.0f, 0.5f}, 11.0f / 12.0f, 1.0f, 1.0f},  // red with some blue wraps below 1
      {{0.5f, 0.25f, 0.25f}, 0.0f, 0.5f, 0.5f},
      {Color::Black(), 0.0f, 0.0f, 0.0f},
      {Color::White(), 0.0f, 0.0f, 1.0f},
      {{0.4f, 0.4f, 0.4f}, 0.0f, 0.0f, 0.4f},
  };
  for (const auto& c : cases) {
    // Starting from -1, a value no case expects, shows up an output that was never written.
    float h = -1.0f;
    float s = -1.0f;
    float v = -1.0f;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-6f) << ::testing::PrintToString(c.rgb);
    EXPECT_NEAR(s, c.s, 1e-6f) << ::testing::PrintToString(c.rgb);
    EXPECT_NEAR(v, c.v, 1e-6f) << ::testing::PrintToString(c.rgb);
    EXPECT_TRUE(NearColor(Color::HSVToRGB(c.h, c.s, c.v), Color(c.rgb.r, c.rgb.g, c.rgb.b, 1.0f)))
        << ::testing::PrintToString(Color::HSVToRGB(c.h, c.s, c.v));
  }
}

TEST(ColorTest, HsvRoundTrips) {
  const Color colors[] = {
      {0.2f, 0.4f, 0.6f},  {0.9f, 0.1f, 0.3f}, {0.05f, 0.8f, 0.75f}, {0.3f, 0.3f, 0.1f},  {0.99f, 0.98f, 0.0f},
      {0.0f, 0.0f, 0.01f}, {0.5f, 0.5f, 0.5f}, Color::Yellow(),      {0.7f, 0.2f, 0.95f}, {1.0f, 0.0f, 0.001f},
  };
  for (const Color& c : colors) {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
    Color::RGBToHSV(c, h, s, v);
    EXPECT_GE(h, 0.0f);
    // A full turn must come back as 0, not 1. The closest case is (1, 0, 0.001), with a hue near
    // 0.9998.
    EXPECT_LT(h, 1.0f);
    EXPECT_TRUE(NearColor(Color::HSVToRGB(h, s, v), c)) << ::testing::PrintToString(c);
  }
}

TEST(ColorTest, HsvToRgbWrapsHue) {
  EXPECT_TRUE(NearColor(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::Red()));
  // 4/3 drops a full turn to 1/3, and -1/3 gains one to reach 2/3.
  EXPECT_TRUE(NearColor(Color::HSVToRGB(4.0f / 3.0f, 1.0f, 1.0f), Color::Green()));
  EXPECT_TRUE(NearColor(Color::HSVToRGB(-1.0f / 3.0f, 1.0f, 1.0f), Color::Blue()));
  EXPECT_EQ(Color::HSVToRGB(0.7f, 0.0f, 0.25f), Color(0.25f, 0.25f, 0.25f, 1.0f));
  // A hue that is not finite has no place on the circle and counts as 0, which is red.
  EXPECT_EQ(Color::HSVToRGB(std::numeric_limits<float>::infinity(), 1.0f, 1.0f), Color::Red());
  EXPECT_EQ(Color::HSVToRGB(std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f), Color::Red());
}

}  // namespace
}  // namespace engine
