/*
 * Pins down the arithmetic and the geometric helpers of the three vector types, with small inputs
 * whose answers can be worked out by hand. Results that floats hold exactly are compared with
 * EXPECT_EQ, while those where a root or a division may round go through NearVector or a float
 * tolerance. The static_assert lines also require the operators to work in constant expressions,
 * so a break there stops the build. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/math/MathTestSupport.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

TEST(Vector3Test, CrossFollowsTheFrame) {
  EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
  EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
  EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
  // Swapping the operands flips the sign, so Up x Right is Back where Right x Up is Forward.
  EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Right()), Vector3::Back());
}

TEST(Vector3Test, ArithmeticAndCompoundOperators) {
  constexpr Vector3 a{1.0f, 2.0f, 3.0f};
  constexpr Vector3 b{4.0f, -5.0f, 6.0f};
  static_assert(a + b == Vector3{5.0f, -3.0f, 9.0f});
  static_assert(2.0f * a == a * 2.0f);
  EXPECT_EQ(a - b, Vector3(-3.0f, 7.0f, -3.0f));
  EXPECT_EQ(-a, Vector3(-1.0f, -2.0f, -3.0f));
  EXPECT_EQ(b / 2.0f, Vector3(2.0f, -2.5f, 3.0f));
  EXPECT_NE(a, b);

  // Each operator works on the result of the one before: (5, -3, 9), then (4, -5, 6), (12, -15,
  // 18) and (6, -7.5, 9).
  Vector3 v = a;
  v += b;
  v -= a;
  v *= 3.0f;
  v /= 2.0f;
  EXPECT_EQ(v, Vector3(6.0f, -7.5f, 9.0f));
  EXPECT_EQ(Vector3::Dot(a, b), 12.0f);
  EXPECT_EQ(Vector3::Scale(a, b), Vector3(4.0f, -10.0f, 18.0f));
  EXPECT_EQ(Vector3::Min(a, b), Vector3(1.0f, -5.0f, 3.0f));
  EXPECT_EQ(Vector3::Max(a, b), Vector3(4.0f, 2.0f, 6.0f));
}

TEST(Vector3Test, LengthAndDistance) {
  constexpr Vector3 v{2.0f, 3.0f, 6.0f};
  EXPECT_EQ(v.SqrLength(), 49.0f);
  EXPECT_FLOAT_EQ(v.Length(), 7.0f);
  // The difference is (2, 3, 6), so the squares add up to 49 here too.
  EXPECT_FLOAT_EQ(Vector3::Distance(Vector3::One(), Vector3(3.0f, 4.0f, 7.0f)), 7.0f);
}

TEST(Vector3Test, NormalizedGivesZeroForTinyVectors) {
  EXPECT_TRUE(NearVector(Vector3(0.0f, 3.0f, 4.0f).Normalized(), {0.0f, 0.6f, 0.8f}));
  // The two lengths 0.9e-5 and 1.1e-5 bracket the cutoff: below it the result is exactly zero,
  // above it a full unit vector.
  EXPECT_EQ(Vector3(0.9e-5f, 0.0f, 0.0f).Normalized(), Vector3::Zero());
  EXPECT_TRUE(NearVector(Vector3(1.1e-5f, 0.0f, 0.0f).Normalized(), Vector3::Right()));
  EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());

  Vector3 v{0.0f, -8.0f, 0.0f};
  v.Normalize();
  EXPECT_EQ(v, Vector3::Down());
}

TEST(Vector3Test, LerpClampsButUnclampedExtrapolates) {
  constexpr Vector3 a{0.0f, 0.0f, 0.0f};
  constexpr Vector3 b{2.0f, 4.0f, -2.0f};
  EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(1.0f, 2.0f, -1.0f));
  // A factor of 2 is treated as 1 and a factor of -1 as 0, so the ends come back exactly.
  EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
  EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(4.0f, 8.0f, -4.0f));
}

TEST(Vector3Test, MoveTowardsNeverOvershoots) {
  const Vector3 target{10.0f, 0.0f, 0.0f};
  EXPECT_TRUE(NearVector(Vector3::MoveTowards(Vector3::Zero(), target, 4.0f), {4.0f, 0.0f, 0.0f}));
  // Only 1 is left to go and the step is 4, so the result must be the target itself, not a point
  // near it.
  EXPECT_EQ(Vector3::MoveTowards({9.0f, 0.0f, 0.0f}, target, 4.0f), target);
  // No distance and no step: dividing by the distance here would give NaN.
  EXPECT_EQ(Vector3::MoveTowards(target, target, 0.0f), target);
  EXPECT_TRUE(NearVector(Vector3::MoveTowards(Vector3::Zero(), {3.0f, 4.0f, 0.0f}, 2.5f), {1.5f, 2.0f, 0.0f}));
}

TEST(Vector3Test, ProjectionSplitsAVector) {
  const Vector3 v{3.0f, 4.0f, 5.0f};
  const Vector3 normal{0.0f, 2.0f, 0.0f};  // not unit on purpose
  // The dot product 8 over the normal's squared length 4 gives 2 normals, or (0, 4, 0). Skipping
  // that division would give (0, 16, 0).
  EXPECT_TRUE(NearVector(Vector3::Project(v, normal), {0.0f, 4.0f, 0.0f}));
  EXPECT_TRUE(NearVector(Vector3::ProjectOnPlane(v, normal), {3.0f, 0.0f, 5.0f}));
  // A zero normal has no direction, so nothing is projected onto it and the plane version returns
  // the vector unchanged.
  EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
  EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Zero()), v);
}

TEST(Vector3Test, AngleInDegrees) {
  struct Case {
    Vector3 a;
    Vector3 b;
    float expected;
  };
  // The fourth row expects about 0.0057 degrees. An arc cosine in floats would lose it, since the
  // cosine is only 5e-9 below 1 and rounds to 1. A zero vector has no direction and counts as an
  // angle of 0.
  const Case cases[] = {
      {Vector3::Right(), Vector3::Up(), 90.0f},
      {Vector3::Forward(), Vector3::Back(), 180.0f},
      {{1.0f, 1.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, 45.0f},
      {{1.0f, 0.0f, 0.0f}, {1.0f, 1e-4f, 0.0f}, 1e-4f * kRad2Deg},  // small angles stay accurate
      {Vector3::Zero(), Vector3::Up(), 0.0f},
      {{2.0f, 3.0f, 4.0f}, {2.0f, 3.0f, 4.0f}, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Vector3::Angle(c.a, c.b), c.expected, 1e-4f)
        << ::testing::PrintToString(c.a) << " vs " << ::testing::PrintToString(c.b);
  }
}

TEST(Vector3Test, ApproximatelyEqualUsesDistance) {
  // The default tolerance lies between the two gaps, 9e-6 and 2e-5; the third argument replaces
  // it.
  EXPECT_TRUE(ApproximatelyEqual({1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.000009f}));
  EXPECT_FALSE(ApproximatelyEqual({1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.00002f}));
  EXPECT_TRUE(ApproximatelyEqual({0.0f, 0.0f, 0.0f}, {0.05f, 0.0f, 0.0f}, 0.1f));
}

TEST(Vector2Test, OperatorsAndNormalization) {
  constexpr Vector2 a{3.0f, 4.0f};
  static_assert(a + Vector2::One() == Vector2{4.0f, 5.0f});
  static_assert(2.0f * a == a * 2.0f);
  EXPECT_EQ(a - Vector2::One(), Vector2(2.0f, 3.0f));
  EXPECT_EQ(-a, Vector2(-3.0f, -4.0f));
  EXPECT_EQ(a / 2.0f, Vector2(1.5f, 2.0f));
  // Runs through (6, 8), (5, 7) and (10, 14) to (2.5, 3.5).
  Vector2 v = a;
  v += a;
  v -= Vector2::One();
  v *= 2.0f;
  v /= 4.0f;
  EXPECT_EQ(v, Vector2(2.5f, 3.5f));
  EXPECT_EQ(a.SqrLength(), 25.0f);
  EXPECT_FLOAT_EQ(a.Length(), 5.0f);
  EXPECT_EQ(Vector2::Dot(a, {1.0f, -1.0f}), -1.0f);
  const Vector2 unit = a.Normalized();
  EXPECT_FLOAT_EQ(unit.x, 0.6f);
  EXPECT_FLOAT_EQ(unit.y, 0.8f);
  EXPECT_EQ(Vector2(0.9e-5f, 0.0f).Normalized(), Vector2::Zero());
}

TEST(Vector4Test, Operators) {
  constexpr Vector4 a{1.0f, 2.0f, 3.0f, 4.0f};
  static_assert(a + a == a * 2.0f);
  static_assert(2.0f * a == a * 2.0f);
  // Also shows that a default Vector4 has all components zero.
  EXPECT_EQ(a - a, Vector4());
  EXPECT_EQ(-a, Vector4(-1.0f, -2.0f, -3.0f, -4.0f));
  EXPECT_NE(a, Vector4());
}

}  // namespace
}  // namespace engine
