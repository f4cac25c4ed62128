/*
 * Checks the push that separates two overlapping shapes: a unit normal, a depth and a contact
 * point. The normal is the way to move the first shape out of the second, and the point is where
 * the first shape reaches deepest into the second. One table of known results drives three tests:
 * the result itself, the result with the shapes swapped, and the effect of carrying out the push.
 * Separate tests cover pairs that need no push and pairs with no natural direction.
 */
#include <gtest/gtest.h>

#include "engine/geometry/GeometryTestSupport.h"

namespace engine {
namespace {

using namespace geometry_test;

using PenetrationCase = PairCase<Penetration>;

class PenetrateTest : public ::testing::TestWithParam<PenetrationCase> {};

constexpr float kTolerance = 1e-4f;

// The ASSERT leaves this helper when there is no result, before the optional is dereferenced; the
// calling test carries on.
void ExpectPenetration(const std::optional<Penetration>& actual, const Penetration& expected) {
  ASSERT_TRUE(actual.has_value());
  EXPECT_TRUE(ApproximatelyEqual(actual->normal, expected.normal, kTolerance))
      << ::testing::PrintToString(actual->normal);
  EXPECT_NEAR(actual->depth, expected.depth, kTolerance);
  EXPECT_TRUE(ApproximatelyEqual(actual->point, expected.point, kTolerance)) << ::testing::PrintToString(actual->point);
}

TEST_P(PenetrateTest, GivesTheKnownPush) {
  ExpectPenetration(Penetrate(GetParam().a, GetParam().b), GetParam().expected);
}

// Swapping the shapes pushes the other way, and the deepest point moves to
// the other shape's surface.
TEST_P(PenetrateTest, SwappedOrderPushesBack) {
  const Penetration& p = GetParam().expected;
  // Moving the point along the normal by the depth lands on the other surface. For the two
  // spheres, (1, 0, 0) moved 0.5 along -x gives (0.5, 0, 0), the left side of the sphere centred
  // at 1.5.
  ExpectPenetration(Penetrate(GetParam().b, GetParam().a), {-p.normal, p.depth, p.point + p.normal * p.depth});
}

// The push is just enough: a little less still overlaps, a little more frees.
TEST_P(PenetrateTest, PushingByTheDepthSeparates) {
  const Penetration p = Penetrate(GetParam().a, GetParam().b).value();
  // The 2e-3 margin is 20 times kTolerance, so an accepted error in depth cannot change the
  // outcome, yet it is well below the shallowest push that goes through a flat face, 0.05.
  EXPECT_TRUE(Penetrate(Translated(GetParam().a, p.normal * (p.depth - 2e-3f)), GetParam().b).has_value());
  EXPECT_FALSE(Penetrate(Translated(GetParam().a, p.normal * (p.depth + 2e-3f)), GetParam().b).has_value());
}

// The expected push is the shortest way out. The capsule end in the box side starts at x = 0.3 -
// 0.1 = 0.2 and the face is at 0.5, so 0.3 along x frees it, while going up would take 0.5. Where
// flat parts meet, the point is the middle of the shared stretch: for the offset boxes, x from
// -0.4 to 0.5 gives 0.05.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PenetrateTest,
    ::testing::Values(
        PenetrationCase{
            "spheres", MakeSphere({0, 0, 0}, 1), MakeSphere({1.5f, 0, 0}, 1), {{-1, 0, 0}, 0.5f, {1, 0, 0}}},
        PenetrationCase{
            "sphere at capsule side", MakeSphere({0.8f, 1, 0}, 0.5f), kUpright, {{1, 0, 0}, 0.2f, {0.3f, 1, 0}}},
        PenetrationCase{
            "sphere on capsule cap", MakeSphere({0, 2.8f, 0}, 0.5f), kUpright, {{0, 1, 0}, 0.2f, {0, 2.3f, 0}}},
        PenetrationCase{"capsules crossing",
                        MakeCapsule({-1, 0, 0}, {1, 0, 0}, 0.25f),
                        MakeCapsule({0, 0.3f, -1}, {0, 0.3f, 1}, 0.25f),
                        {{0, -1, 0}, 0.2f, {0, 0.25f, 0}}},
        PenetrationCase{"sphere sunk into box top",
                        MakeSphere({0.2f, 0.9f, 0}, 0.5f),
                        kUnitBox,
                        {{0, 1, 0}, 0.1f, {0.2f, 0.4f, 0}}},
        PenetrationCase{"sphere centre inside box",
                        MakeSphere({0.4f, 0.1f, 0}, 0.2f),
                        kUnitBox,
                        {{1, 0, 0}, 0.3f, {0.2f, 0.1f, 0}}},
        PenetrationCase{"sphere at turned box corner",
                        MakeSphere({1, 0, 0}, 0.5f),
                        MakeBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(0, 45, 0)),
                        {{1, 0, 0}, 0.5f - (1 - kHalfDiagonal), {0.5f, 0, 0}}},
        // Flat on a face: the contact is the middle of what touches.
        PenetrationCase{"capsule lying on box",
                        MakeCapsule({-2, 0.7f, 0}, {2, 0.7f, 0}, 0.25f),
                        kUnitBox,
                        {{0, 1, 0}, 0.05f, {0, 0.45f, 0}}},
        PenetrationCase{"capsule core through box",
                        MakeCapsule({-2, 0.3f, 0}, {2, 0.3f, 0}, 0.1f),
                        kUnitBox,
                        {{0, 1, 0}, 0.3f, {0, 0.2f, 0}}},
        PenetrationCase{"capsule end in box side",
                        MakeCapsule({0.3f, 0.1f, 0}, {3, 0.1f, 0}, 0.1f),
                        kUnitBox,
                        {{1, 0, 0}, 0.3f, {0.2f, 0.1f, 0}}},
        // Offset faces touch where they overlap: x in [-0.4, 0.5].
        PenetrationCase{
            "box on box", MakeBox({0.1f, 0.9f, 0}, {0.5f, 0.5f, 0.5f}), kUnitBox, {{0, 1, 0}, 0.1f, {0.05f, 0.4f, 0}}},
        PenetrationCase{
            "wide box on box", MakeBox({0, 0.9f, 0}, {2, 0.5f, 2}), kUnitBox, {{0, 1, 0}, 0.1f, {0, 0.4f, 0}}},
        PenetrationCase{"turned box edge into box side",
                        MakeBox({1.2f, 0, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(0, 45, 0)),
                        kUnitBox,
                        {{1, 0, 0}, kHalfDiagonal - 0.7f, {1.2f - kHalfDiagonal, 0, 0}}},
        PenetrationCase{"ridges crossing",
                        RidgeAlongZ({0, 0, 0}),
                        RidgeAlongX({0, 2 * kHalfDiagonal - 0.1f, 0}),
                        {{0, -1, 0}, 0.1f, {0, kHalfDiagonal, 0}}}));

// Touching counts as overlap for Overlaps, but here it gives no result, since there is no depth to
// push out. The first pair, two unit spheres 2 apart, is a row in both tests with opposite
// answers.
TEST(PenetrateApartTest, ApartOrTouchingGivesNothing) {
  const std::pair<Shape, Shape> cases[] = {
      {MakeSphere({0, 0, 0}, 1), MakeSphere({2, 0, 0}, 1)},
      {kUpright, MakeSphere({1, 1, 0}, 0.5f)},
      {MakeSphere({1.3f, 1.3f, 0}, 1), kUnitBox},
      {MakeCapsule({-2, 1, 0}, {2, 1, 0}, 0.5f), kUnitBox},
      {MakeBox({1, 0, 0}, {0.5f, 0.5f, 0.5f}), kUnitBox},
      {RidgeAlongZ({0, 0, 0}), RidgeAlongX({0, 2 * kHalfDiagonal + 0.01f, 0})},
  };
  for (const auto& [a, b] : cases) {
    EXPECT_FALSE(Penetrate(a, b).has_value()) << ::testing::PrintToString(a) << " / " << ::testing::PrintToString(b);
    EXPECT_FALSE(Penetrate(b, a).has_value()) << ::testing::PrintToString(b) << " / " << ::testing::PrintToString(a);
  }
}

// Coinciding centres give no direction of their own; any unit push that
// frees the shapes will do, as long as it is the full depth.
TEST(PenetrateCoincidingTest, StillPushesOutFully) {
  struct Case {
    Shape a;
    Shape b;
    float depth;
  };
  // The depth is the sum of both reaches along the shortest way out: 0.5 + 1 for the spheres, and
  // 0.25 + 0.5 for the crossed capsules, which part along z. The boxes part along y at 0.5 + 1,
  // because the 30 degree turn makes a sideways exit longer, about 1.68.
  const Case cases[] = {
      {MakeSphere({2, 0, 0}, 0.5f), MakeSphere({2, 0, 0}, 1), 1.5f},
      {MakeSphere({0, 1, 0}, 0.25f), kUpright, 0.75f},
      {MakeCapsule({-1, 1, 0}, {1, 1, 0}, 0.25f), kUpright, 0.75f},
      {MakeSphere({0, 0, 0}, 0.25f), kUnitBox, 0.75f},
      {kUnitBox, MakeBox({0, 0, 0}, {1, 1, 1}, Quaternion::Euler(0, 30, 0)), 1.5f},
  };
  for (const Case& c : cases) {
    const auto p = Penetrate(c.a, c.b);
    ASSERT_TRUE(p.has_value()) << ::testing::PrintToString(c.a);
    EXPECT_NEAR(p->normal.Length(), 1.0f, kTolerance);
    EXPECT_NEAR(p->depth, c.depth, kTolerance) << ::testing::PrintToString(c.a);
    // The extra 1e-3 is needed because shapes moved by exactly the depth would still touch, and
    // Overlaps counts that. Asking Overlaps also checks the push with a different function from
    // the one that produced it.
    EXPECT_FALSE(Overlaps(Translated(c.a, p->normal * (p->depth + 1e-3f)), c.b)) << ::testing::PrintToString(c.a);
  }
}

}  // namespace
}  // namespace engine
