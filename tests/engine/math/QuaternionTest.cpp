/*
 * Checks rotations held as quaternions: building them from Euler angles, an axis or directions,
 * reading angles back, composing, inverting and interpolating. Most results are compared by what
 * they do to vectors, since q and -q are the same turn. Exact equality is kept for answers that
 * must come back unchanged, such as the identity for input without a direction. The helpers at the
 * top test for unit length, finite parts and angles on a circle, and several tests share the
 * conventions fixed by the first: y is yaw, x pitch and z roll, in degrees.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathTestSupport.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

// The dot product of q with itself is its squared length, so no square root is needed.
bool IsUnit(const Quaternion& q) { return std::fabs(Quaternion::Dot(q, q) - 1.0f) < 1e-5f; }

bool IsFinite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Euler triples compared on the circle, so 359.9999 matches 0.
::testing::AssertionResult NearAngles(const Vector3& actual, const Vector3& expected, float tolerance) {
  // Each axis is compared by itself, so two different triples for the same turn do not match here,
  // unlike in SameRotation.
  const Vector3 difference{DeltaAngle(expected.x, actual.x), DeltaAngle(expected.y, actual.y),
                           DeltaAngle(expected.z, actual.z)};
  if (ApproximatelyEqual(difference, Vector3::Zero(), tolerance)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not near "
                                       << ::testing::PrintToString(expected);
}

// A rotation given as Euler angles and one direction before and after it.
struct TurnCase {
  Vector3 euler;
  Vector3 from;
  Vector3 to;
};

TEST(QuaternionTest, PositiveEulerAnglesTurnClockwiseAlongTheAxis) {
  const TurnCase cases[] = {
      {{0.0f, 90.0f, 0.0f}, Vector3::Forward(), Vector3::Right()},
      {{90.0f, 0.0f, 0.0f}, Vector3::Forward(), Vector3::Down()},
      {{0.0f, 0.0f, 90.0f}, Vector3::Right(), Vector3::Up()},
      {{0.0f, -90.0f, 0.0f}, Vector3::Forward(), Vector3::Left()},
      // Order: z first, then x, then y, all about world axes.
      {{90.0f, 0.0f, 90.0f}, Vector3::Right(), Vector3::Forward()},
      {{90.0f, 90.0f, 0.0f}, Vector3::Right(), Vector3::Back()},
      {{0.0f, 90.0f, 90.0f}, Vector3::Right(), Vector3::Up()},
  };
  // For {90, 0, 90}, the z turn takes Right to Up and the x turn then takes Up to Forward. With x
  // first, Right would stay put and end at Up.
  for (const auto& c : cases) {
    EXPECT_TRUE(NearVector(Quaternion::Euler(c.euler) * c.from, c.to)) << ::testing::PrintToString(c.euler);
  }
}

// Read the product from the right: roll by 50 about z, pitch by 30 about x, then yaw by 40 about
// y.
TEST(QuaternionTest, EulerIsYawTimesPitchTimesRoll) {
  const Quaternion composed = Quaternion::AngleAxis(40.0f, Vector3::Up()) *
                              Quaternion::AngleAxis(30.0f, Vector3::Right()) *
                              Quaternion::AngleAxis(50.0f, Vector3::Forward());
  EXPECT_TRUE(SameRotation(Quaternion::Euler(30.0f, 40.0f, 50.0f), composed, 1e-5f));
  EXPECT_EQ(Quaternion::Euler(Vector3{30.0f, 40.0f, 50.0f}), Quaternion::Euler(30.0f, 40.0f, 50.0f));
  EXPECT_TRUE(SameRotation(Quaternion::Euler(0.0f, 0.0f, 0.0f), Quaternion::Identity(), 1e-6f));
}

// Angles come back within one positive turn: -10 as 350, 400 as 40 and -720 as 0. The pitches here
// stay between -90 and 90, where the input triple can be recovered.
TEST(QuaternionTest, EulerAnglesRecoversOrdinaryAngles) {
  struct Case {
    Vector3 input;
    Vector3 expected;
  };
  const Case cases[] = {
      {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},   {{-10.0f, -20.0f, -30.0f}, {350.0f, 340.0f, 330.0f}},
      {{45.0f, 400.0f, -720.0f}, {45.0f, 40.0f, 0.0f}}, {{89.0f, 179.0f, 181.0f}, {89.0f, 179.0f, 181.0f}},
      {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
  };
  for (const auto& c : cases) {
    const Vector3 angles = Quaternion::Euler(c.input).EulerAngles();
    EXPECT_TRUE(NearAngles(angles, c.expected, 2e-3f)) << ::testing::PrintToString(c.input);
  }
}

// With pitch at a pole, yaw and roll turn about the same line, so roll is reported as 0 and yaw
// takes both. Looking down they subtract, 30 - 45 = -15 or 345; looking up they add, 30 + 45 = 75.
TEST(QuaternionTest, EulerAnglesAtGimbalLockFoldsRollIntoYaw) {
  const Vector3 up = Quaternion::Euler(90.0f, 30.0f, 45.0f).EulerAngles();
  EXPECT_TRUE(NearAngles(up, {90.0f, 345.0f, 0.0f}, 2e-2f)) << ::testing::PrintToString(up);
  const Vector3 down = Quaternion::Euler(-90.0f, 30.0f, 45.0f).EulerAngles();
  EXPECT_TRUE(NearAngles(down, {270.0f, 75.0f, 0.0f}, 2e-2f)) << ::testing::PrintToString(down);
}

// Compares the rotation and not the angles, because a turn has more than one triple: {135, -60,
// 15} equals {45, 120, 195}. Several inputs lie at or very near the poles, where small rounding
// errors matter most.
TEST(QuaternionTest, EulerAnglesRoundTripsTheRotation) {
  const Vector3 angles[] = {
      {10.0f, 20.0f, 30.0f},   {-45.0f, 170.0f, 300.0f}, {180.0f, 0.0f, 0.0f},     {0.0f, 180.0f, 0.0f},
      {0.0f, 0.0f, 180.0f},    {135.0f, -60.0f, 15.0f},  {89.9f, 10.0f, 20.0f},    {89.999f, 10.0f, 20.0f},
      {90.0f, 30.0f, 0.0f},    {90.0f, 30.0f, 45.0f},    {-90.0f, 30.0f, 45.0f},   {270.0f, 0.0f, 10.0f},
      {-89.99f, 250.0f, 5.0f}, {90.0001f, 1.0f, 2.0f},   {359.0f, 359.0f, 359.0f},
  };
  for (const Vector3& input : angles) {
    const Quaternion q = Quaternion::Euler(input);
    const Vector3 recovered = q.EulerAngles();
    for (float component : {recovered.x, recovered.y, recovered.z}) {
      EXPECT_GE(component, 0.0f);
      // The upper bound is strict: a full turn has to be reported as 0.
      EXPECT_LT(component, 360.0f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::Euler(recovered), q)) << ::testing::PrintToString(input);
  }
}

TEST(QuaternionTest, CompositionAppliesRightOperandFirst) {
  const Quaternion yaw = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  const Quaternion pitch = Quaternion::Euler(90.0f, 0.0f, 0.0f);
  // Pitch Forward to Down, then yaw leaves Down alone.
  EXPECT_TRUE(NearVector((yaw * pitch) * Vector3::Forward(), Vector3::Down()));
  // Yaw Forward to Right, then pitch leaves Right alone.
  EXPECT_TRUE(NearVector((pitch * yaw) * Vector3::Forward(), Vector3::Right()));

  const Quaternion a = Quaternion::Euler(12.0f, -70.0f, 33.0f);
  const Quaternion b = Quaternion::Euler(-50.0f, 5.0f, 140.0f);
  // Rotating by the product must equal rotating by b and then a, here with angles that share no
  // axis.
  for (const Vector3& v : kProbeVectors) {
    EXPECT_TRUE(NearVector((a * b) * v, a * (b * v)));
  }
}

TEST(QuaternionTest, InverseUndoesARotation) {
  const Quaternion q = Quaternion::Euler(25.0f, 100.0f, -40.0f);
  EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity(), 1e-5f));
  const Vector3 v{0.3f, -2.0f, 5.0f};
  EXPECT_TRUE(NearVector(Quaternion::Inverse(q) * (q * v), v, 1e-4f));
  // A scaled quaternion still inverts to the inverse rotation.
  const Quaternion scaled{q.x * 3.0f, q.y * 3.0f, q.z * 3.0f, q.w * 3.0f};
  EXPECT_TRUE(SameRotation(scaled * Quaternion::Inverse(scaled), Quaternion::Identity(), 1e-5f));
  // A zero quaternion has no inverse, and dividing by its squared length would give NaN; the
  // identity is expected instead.
  EXPECT_EQ(Quaternion::Inverse({0.0f, 0.0f, 0.0f, 0.0f}), Quaternion::Identity());
}

TEST(QuaternionTest, NormalizedHasUnitLength) {
  EXPECT_TRUE(IsUnit(Quaternion{1.0f, 2.0f, 3.0f, 4.0f}.Normalized()));
  // Zero length leaves nothing to scale, so the result falls back to the identity.
  EXPECT_EQ(Quaternion(0.0f, 0.0f, 0.0f, 0.0f).Normalized(), Quaternion::Identity());
}

TEST(QuaternionTest, AngleAxisMatchesEulerAndNormalisesTheAxis) {
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90.0f, Vector3::Up()), Quaternion::Euler(0.0f, 90.0f, 0.0f)));
  // The length of the axis must not matter: 7 times Up gives the same turn as Up.
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90.0f, {0.0f, 7.0f, 0.0f}), Quaternion::Euler(0.0f, 90.0f, 0.0f)));
  // Without an axis there is no turn, whatever the angle.
  EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, ToAngleAxisRoundTrips) {
  const Vector3 axis = Vector3{1.0f, -2.0f, 0.5f}.Normalized();
  float degrees = 0.0f;
  Vector3 recoveredAxis;
  Quaternion::AngleAxis(130.0f, axis).ToAngleAxis(degrees, recoveredAxis);
  EXPECT_NEAR(degrees, 130.0f, 1e-3f);
  EXPECT_TRUE(NearVector(recoveredAxis, axis));

  // The identity has no axis of its own, so Right is the agreed answer. Both outputs still hold
  // values from the first call, so this also shows that they are overwritten.
  Quaternion::Identity().ToAngleAxis(degrees, recoveredAxis);
  EXPECT_EQ(degrees, 0.0f);
  EXPECT_EQ(recoveredAxis, Vector3::Right());
}

// A direction to face and an up hint. Neither has to be of unit length, nor the two at right
// angles.
struct LookCase {
  Vector3 forward;
  Vector3 up;
};

// The cases include long, short and slanted vectors, but no parallel pair, since forward and up
// must span a plane for the checks on up to mean anything.
TEST(QuaternionTest, LookRotationFacesForwardWithUpInTheSamePlane) {
  const LookCase cases[] = {
      {Vector3::Forward(), Vector3::Up()}, {Vector3::Right(), Vector3::Up()},
      {{1.0f, 2.0f, 3.0f}, Vector3::Up()}, {{-4.0f, -1.0f, -0.5f}, Vector3::Up()},
      {Vector3::Back(), Vector3::Up()},    {{0.2f, 0.1f, -1.0f}, {0.3f, 5.0f, 0.4f}},
      {Vector3::Up(), Vector3::Forward()}, {{0.0f, 0.0f, 0.001f}, {0.0f, 0.01f, 0.0f}},
  };
  for (const auto& c : cases) {
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    const Vector3 forward = c.forward.Normalized();
    const Vector3 lookUp = q * Vector3::Up();
    EXPECT_TRUE(IsUnit(q));
    EXPECT_TRUE(NearVector(q * Vector3::Forward(), forward)) << ::testing::PrintToString(c.forward);
    // Up leans toward the requested up and stays in the forward-up plane.
    EXPECT_GT(Vector3::Dot(lookUp, c.up), 0.0f);
    // The cross product is the normal of the plane through forward and the requested up. A zero
    // dot product with it means the result has no sideways tilt.
    EXPECT_NEAR(Vector3::Dot(lookUp, Vector3::Cross(c.up, forward).Normalized()), 0.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(lookUp, forward), 0.0f, 1e-5f);
  }
}

TEST(QuaternionTest, LookRotationOfKnownDirections) {
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity(), 1e-6f));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0.0f, 90.0f, 0.0f)));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Back()), Quaternion::Euler(0.0f, 180.0f, 0.0f)));
  // Positive pitch looks down, so a direction as far down as it is forward is a pitch of +45.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0.0f, -1.0f, 1.0f}), Quaternion::Euler(45.0f, 0.0f, 0.0f)));
  // Upside down: up given as Down rolls half a turn.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward(), Vector3::Down()),
                           Quaternion::Euler(0.0f, 0.0f, 180.0f)));
}

TEST(QuaternionTest, LookRotationSurvivesDegenerateInput) {
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
  // A length of 1e-7 counts as zero, while the 0.001 used in the test above still gives a
  // direction.
  EXPECT_EQ(Quaternion::LookRotation({0.0f, 1e-7f, 0.0f}), Quaternion::Identity());
  const LookCase parallel[] = {
      {Vector3::Up(), Vector3::Up()},
      {Vector3::Down(), Vector3::Up()},
      {{0.0f, 3.0f, 0.0f}, {0.0f, -0.5f, 0.0f}},
      {Vector3::Forward(), Vector3::Forward()},
      {Vector3::Back(), Vector3::Forward()},
      {{1.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 0.0f}},
      {Vector3::Right(), Vector3::Zero()},
  };
  // When up is parallel to forward, or zero, the roll is left open. The loop therefore checks just
  // that the result is a finite unit rotation that faces forward.
  for (const auto& c : parallel) {
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    ASSERT_TRUE(IsFinite(q)) << ::testing::PrintToString(c.forward);
    EXPECT_TRUE(IsUnit(q));
    EXPECT_TRUE(NearVector(q * Vector3::Forward(), c.forward.Normalized())) << ::testing::PrintToString(c.forward);
  }
}

TEST(QuaternionTest, FromToRotationMapsOneDirectionOntoAnother) {
  struct Case {
    Vector3 from;
    Vector3 to;
  };
  const Case cases[] = {
      {Vector3::Right(), Vector3::Up()},          {Vector3::Forward(), Vector3::Forward()},
      {Vector3::Forward(), Vector3::Back()},      {Vector3::Up(), Vector3::Down()},
      {{1.0f, 2.0f, 3.0f}, {-2.0f, 0.5f, 1.0f}},  {{1.0f, 2.0f, 3.0f}, {-1.0f, -2.0f, -3.0f}},
      {{0.0f, 0.0f, 5.0f}, {1e-4f, 0.0f, -1.0f}},  // nearly opposite
  };
  // For opposite directions the cross product vanishes and gives no axis, and for nearly opposite
  // ones it is tiny. The finite check comes first, to stop at a division that went wrong.
  for (const auto& c : cases) {
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    ASSERT_TRUE(IsFinite(q));
    EXPECT_TRUE(IsUnit(q));
    // A rotation keeps lengths, so both vectors are normalised before they are compared.
    EXPECT_TRUE(NearVector(q * c.from.Normalized(), c.to.Normalized()))
        << ::testing::PrintToString(c.from) << " -> " << ::testing::PrintToString(c.to);
  }
  // The shortest turn leaves the axis perpendicular to both alone.
  EXPECT_TRUE(
      NearVector(Quaternion::FromToRotation(Vector3::Right(), Vector3::Up()) * Vector3::Forward(), Vector3::Forward()));
  // Turning around is a yaw, so Up stays Up.
  EXPECT_TRUE(
      NearVector(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Up(), Vector3::Up()));
  // A zero vector has no direction to turn from, so nothing turns.
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(QuaternionTest, SlerpHalfwayAndClamping) {
  const Quaternion from = Quaternion::Identity();
  const Quaternion to = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 0.5f), Quaternion::Euler(0.0f, 45.0f, 0.0f)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 0.25f), Quaternion::Euler(0.0f, 22.5f, 0.0f)));
  // A factor of 3 is cut to 1 and -1 is raised to 0. The unclamped form goes on past the ends: 2
  // gives 180 degrees and -0.5 gives -45.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 3.0f), to));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, -1.0f), from));
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(from, to, 2.0f), Quaternion::Euler(0.0f, 180.0f, 0.0f)));
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(from, to, -0.5f), Quaternion::Euler(0.0f, -45.0f, 0.0f)));

  // 170 degrees is still the short way, so the halfway point is 85 and must not flip to the other
  // side.
  const Quaternion wide = Quaternion::Euler(0.0f, 170.0f, 0.0f);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, wide, 0.5f), Quaternion::Euler(0.0f, 85.0f, 0.0f)));
}

TEST(QuaternionTest, SlerpTakesTheShortestPath) {
  const Quaternion from = Quaternion::Identity();
  const Quaternion to = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  // The same rotation as to, with opposite signs. Blended without a sign change, the path would go
  // the long way round and its middle would be a yaw of -135 instead of 45.
  const Quaternion negated{-to.x, -to.y, -to.z, -to.w};
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, negated, 0.5f), Quaternion::Euler(0.0f, 45.0f, 0.0f)));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, negated, 0.5f), Quaternion::Euler(0.0f, 45.0f, 0.0f)));
  // 270 degrees one way is 90 the other.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, Quaternion::Euler(0.0f, 270.0f, 0.0f), 0.5f),
                           Quaternion::Euler(0.0f, -45.0f, 0.0f)));
}

// The slerp formula divides by the sine of the angle between the inputs, which is zero for equal
// ones and tiny for near ones. The result must stay finite and of unit length there.
TEST(QuaternionTest, SlerpOfNearlyEqualRotationsStaysUnit) {
  const Quaternion a = Quaternion::Euler(10.0f, 20.0f, 30.0f);
  const Quaternion b = Quaternion::Euler(10.0f, 20.001f, 30.0f);
  for (const Quaternion& q :
       {Quaternion::Slerp(a, b, 0.5f), Quaternion::Slerp(a, a, 0.5f), Quaternion::Lerp(a, a, 0.3f)}) {
    ASSERT_TRUE(IsFinite(q));
    EXPECT_TRUE(IsUnit(q));
    // The inputs differ by 0.001 degrees, well inside the default tolerance, so each blend may be
    // compared with a.
    EXPECT_TRUE(SameRotation(q, a));
  }
}

TEST(QuaternionTest, LerpIsNormalisedAndClamped) {
  const Quaternion from = Quaternion::Identity();
  const Quaternion to = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  const Quaternion half = Quaternion::Lerp(from, to, 0.5f);
  // The plain average of these two has a length of about 0.92, so this fails unless the blend is
  // normalised.
  EXPECT_TRUE(IsUnit(half));
  EXPECT_TRUE(SameRotation(half, Quaternion::Euler(0.0f, 45.0f, 0.0f)));  // symmetric halfway is exact
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, to, 5.0f), to));
}

// The angle is that of the shortest turn: 270 degrees counts as 90, and q against -q as 0.
TEST(QuaternionTest, AngleBetweenRotations) {
  struct Case {
    Quaternion a;
    Quaternion b;
    float expected;
  };
  const Quaternion q = Quaternion::Euler(30.0f, 60.0f, 90.0f);
  const Case cases[] = {
      {Quaternion::Identity(), Quaternion::Euler(0.0f, 90.0f, 0.0f), 90.0f},
      {Quaternion::Identity(), Quaternion::Euler(0.0f, 270.0f, 0.0f), 90.0f},
      {Quaternion::Identity(), Quaternion::Euler(180.0f, 0.0f, 0.0f), 180.0f},
      {q, q, 0.0f},
      {q, {-q.x, -q.y, -q.z, -q.w}, 0.0f},
      {q, q * Quaternion::AngleAxis(0.01f, Vector3::Up()), 0.01f},
  };
  // The pair 0.01 degrees apart needs care: the cosine of so small an angle rounds to 1 in float,
  // and an angle taken from it would be 0, outside the tolerance of 0.002.
  for (const auto& c : cases) {
    EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.expected, 2e-3f);
  }
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheLimit) {
  const Quaternion from = Quaternion::Identity();
  const Quaternion to = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30.0f), Quaternion::Euler(0.0f, 30.0f, 0.0f)));
  // A limit beyond the remaining 90 degrees returns the target itself, with no overshoot and no
  // rounding.
  EXPECT_EQ(Quaternion::RotateTowards(from, to, 120.0f), to);
  // With no angle left to cover, dividing the limit by it would fail; the target must come back as
  // it is.
  EXPECT_EQ(Quaternion::RotateTowards(to, to, 5.0f), to);
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 0.0f), from));
}

}  // namespace
}  // namespace engine
