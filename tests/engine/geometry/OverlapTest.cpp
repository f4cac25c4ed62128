/*
 * Checks the yes-or-no overlap test for pairs of shapes, and the axis-aligned bounds that enclose
 * them. Each row of the pair table is run in both argument orders. The rows come close to the
 * limit from either side, so a small error in a distance or a skipped separating axis flips a
 * result. The remaining tests cover BoundsOf and the Aabb operations.
 */
#include <gtest/gtest.h>

#include "engine/geometry/GeometryTestSupport.h"

namespace engine {
namespace {

using namespace geometry_test;

using OverlapCase = PairCase<bool>;

// kTurnedBox with its rotation at twice unit length.
const Quaternion kTurn = Quaternion::Euler(0, 45, 0);
// Scaling all four components by 2 leaves the rotation the same but makes the quaternion's length
// 2. Code that assumes unit length would resize the box, and the two long-rotation rows would then
// fail.
const Shape kLongRotationBox =
    MakeBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Quaternion(2 * kTurn.x, 2 * kTurn.y, 2 * kTurn.z, 2 * kTurn.w));

class OverlapsTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapsTest, AgreesInBothOrders) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(Overlaps(c.a, c.b), c.expected) << c.name;
  // The pair may mix two shape types, so the swapped call checks that the answer does not depend
  // on which one comes first.
  EXPECT_EQ(Overlaps(c.b, c.a), c.expected) << c.name << " (swapped)";
}

// The touching rows use numbers that floats hold exactly, such as 1 + 1 = 2, so equality is really
// tested. Elsewhere the limit falls between two rows: the turned box reaches x = 0.7071, so a
// sphere of radius 0.5 overlaps from 1.2 (gap 0.4929) but not from 1.21 (0.5029). The diagonal
// capsule's core passes 0.3536 from the box edge, between the radii 0.3 and 0.36.
INSTANTIATE_TEST_SUITE_P(
    Pairs, OverlapsTest,
    ::testing::Values(
        // Touching counts as overlapping; just apart does not.
        OverlapCase{"spheres touching", MakeSphere({0, 0, 0}, 1), MakeSphere({2, 0, 0}, 1), true},
        OverlapCase{"spheres apart", MakeSphere({0, 0, 0}, 1), MakeSphere({2.001f, 0, 0}, 1), false},
        OverlapCase{"spheres same centre", MakeSphere({1, 1, 1}, 0.1f), MakeSphere({1, 1, 1}, 0.2f), true},
        OverlapCase{"sphere at capsule side", kUpright, MakeSphere({1.0f, 1.5f, 0}, 0.5f), true},
        OverlapCase{"sphere past capsule cap", kUpright, MakeSphere({0.6f, 2.6f, 0}, 0.3f), false},
        OverlapCase{"sphere above capsule cap", kUpright, MakeSphere({0, 3, 0}, 0.5f), true},
        OverlapCase{"capsules crossing", MakeCapsule({-1, 0, 0}, {1, 0, 0}, 0.25f),
                    MakeCapsule({0, 0.5f, -1}, {0, 0.5f, 1}, 0.25f), true},
        OverlapCase{"capsules crossing apart", MakeCapsule({-1, 0, 0}, {1, 0, 0}, 0.25f),
                    MakeCapsule({0, 0.51f, -1}, {0, 0.51f, 1}, 0.25f), false},
        OverlapCase{"capsules end to end", MakeCapsule({0, 0, 0}, {1, 0, 0}, 0.5f),
                    MakeCapsule({2, 0, 0}, {3, 0, 0}, 0.5f), true},
        OverlapCase{"capsules side by side", kUpright, MakeCapsule({1.01f, -1, 0}, {1.01f, 5, 0}, 0.5f), false},
        OverlapCase{"sphere on box face", kUnitBox, MakeSphere({0, 1, 0}, 0.5f), true},
        OverlapCase{"sphere inside box", kUnitBox, MakeSphere({0.1f, 0, 0}, 0.1f), true},
        // Inside the box's bounds but beyond the rounded corner region.
        OverlapCase{"sphere by box edge", kUnitBox, MakeSphere({1.3f, 1.3f, 0}, 1), false},
        OverlapCase{"sphere by turned box corner", kTurnedBox, MakeSphere({1.2f, 0, 0}, 0.5f), true},
        OverlapCase{"sphere off turned box corner", kTurnedBox, MakeSphere({1.21f, 0, 0}, 0.5f), false},
        // A rotation of another length turns the box all the same.
        OverlapCase{"sphere by long-rotation box corner", kLongRotationBox, MakeSphere({1.2f, 0, 0}, 0.5f), true},
        OverlapCase{"sphere off long-rotation box corner", kLongRotationBox, MakeSphere({1.21f, 0, 0}, 0.5f), false},
        OverlapCase{"capsule through box", kUnitBox, MakeCapsule({-3, 0, 0}, {3, 0, 0}, 0.1f), true},
        OverlapCase{"capsule lying on box", kUnitBox, MakeCapsule({-3, 0.75f, 0.2f}, {3, 0.75f, 0.2f}, 0.25f), true},
        OverlapCase{"capsule diagonal past box edge", kUnitBox, MakeCapsule({0, 1.5f, 0}, {1.5f, 0, 0}, 0.3f), false},
        OverlapCase{"capsule diagonal at box edge", kUnitBox, MakeCapsule({0, 1.5f, 0}, {1.5f, 0, 0}, 0.36f), true},
        OverlapCase{"boxes sharing a face", kUnitBox, MakeBox({1, 0.3f, 0}, {0.5f, 0.5f, 0.5f}), true},
        OverlapCase{"boxes apart", kUnitBox, MakeBox({1.01f, 0, 0}, {0.5f, 0.5f, 0.5f}), false},
        OverlapCase{"box inside box", MakeBox({0, 0, 0}, {2, 2, 2}), kTurnedBox, true},
        OverlapCase{"turned box corner into box", kUnitBox,
                    MakeBox({1.2f, 0, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(0, 45, 0)), true},
        // Only the cross of the two ridges separates these.
        OverlapCase{"ridges apart", RidgeAlongZ({0, 0, 0}), RidgeAlongX({0, 2 * kHalfDiagonal + 0.01f, 0}), false},
        OverlapCase{"ridges crossing", RidgeAlongZ({0, 0, 0}), RidgeAlongX({0, 2 * kHalfDiagonal - 0.01f, 0}), true}));

TEST(BoundsOfTest, EnclosesEachShapeTightly) {
  struct Case {
    Shape shape;
    Aabb bounds;
  };
  // A capsule's bounds are the smaller and larger end on each axis, widened by the radius: x runs
  // from 0 - 0.5 to 1 + 0.5. The box turned about y grows in x and z to 0.7071 and keeps its
  // height.
  const Case cases[] = {
      {MakeSphere({1, 2, 3}, 0.5f), {{0.5f, 1.5f, 2.5f}, {1.5f, 2.5f, 3.5f}}},
      {MakeCapsule({1, 0, 0}, {0, 2, 0}, 0.5f), {{-0.5f, -0.5f, -0.5f}, {1.5f, 2.5f, 0.5f}}},
      {MakeBox({0, 1, 0}, {1, 0.5f, 0.25f}), {{-1, 0.5f, -0.25f}, {1, 1.5f, 0.25f}}},
      {kTurnedBox, {{-kHalfDiagonal, -0.5f, -kHalfDiagonal}, {kHalfDiagonal, 0.5f, kHalfDiagonal}}},
  };
  for (const Case& c : cases) {
    const Aabb bounds = BoundsOf(c.shape);
    EXPECT_TRUE(ApproximatelyEqual(bounds.min, c.bounds.min)) << ::testing::PrintToString(c.shape);
    EXPECT_TRUE(ApproximatelyEqual(bounds.max, c.bounds.max)) << ::testing::PrintToString(c.shape);
  }
}

TEST(AabbTest, BoundaryIsInside) {
  const Aabb box{{0, 0, 0}, {1, 1, 1}};
  EXPECT_TRUE(box.Contains({1, 0.5f, 0}));
  EXPECT_FALSE(box.Contains({1.001f, 0.5f, 0}));
  // The two boxes share just the corner (1, 1, 1), which counts as overlap.
  EXPECT_TRUE(box.Overlaps({{1, 1, 1}, {2, 2, 2}}));
  EXPECT_FALSE(box.Overlaps({{1, 1.001f, 1}, {2, 2, 2}}));
  // Growing by 0.01 moves the top from 1 to 1.01, past the other box's bottom at 1.001.
  EXPECT_TRUE(box.Expanded(0.01f).Overlaps({{1, 1.001f, 1}, {2, 2, 2}}));
}

TEST(AabbTest, UnionAndCentre) {
  // The boxes are apart in z (0 to 1 and 2 to 4), and the union spans the gap as well. Each axis
  // takes the lower minimum and the higher maximum.
  const Aabb joined = Aabb{{0, 0, 0}, {1, 1, 1}}.Union({{-1, 0.5f, 2}, {0, 3, 4}});
  EXPECT_EQ(joined.min, Vector3(-1, 0, 0));
  EXPECT_EQ(joined.max, Vector3(1, 3, 4));
  EXPECT_EQ(joined.Center(), Vector3(0, 1.5f, 2));
}

}  // namespace
}  // namespace engine
