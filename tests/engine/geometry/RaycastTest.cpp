/*
 * Checks where a ray first meets a sphere, a capsule or a box, turned or not. One table pairs rays
 * with the hit they should give, or with nothing for a miss, and a single loop compares distance,
 * point and surface normal. Two more tests run several shapes through the limits of the query: an
 * origin already inside, and a maximum distance that just reaches the surface.
 */
#include <gtest/gtest.h>

#include "engine/geometry/GeometryTestSupport.h"

namespace engine {
namespace {

using namespace geometry_test;

const Vector3 kDiagonal = Vector3(1, 0, 1).Normalized();

struct RayCase {
  const char* name;
  Shape shape;
  Vector3 origin;
  Vector3 direction;
  std::optional<RayHit> hit;
};

TEST(RaycastTest, FirstHitOnEachShape) {
  const RayCase cases[] = {
      {"sphere head on", MakeSphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, RayHit{4, {0, 0, 4}, {0, 0, -1}}},
      {"sphere grazed", MakeSphere({0, 1, 5}, 1), {0, 0, 0}, {0, 0, 1}, RayHit{5, {0, 0, 5}, {0, -1, 0}}},
      {"sphere missed", MakeSphere({0, 1.01f, 5}, 1), {0, 0, 0}, {0, 0, 1}, std::nullopt},
      {"sphere behind", MakeSphere({0, 0, -5}, 1), {0, 0, 0}, {0, 0, 1}, std::nullopt},
      {"capsule side", kUpright, {-3, 1, 0}, {1, 0, 0}, RayHit{2.5f, {-0.5f, 1, 0}, {-1, 0, 0}}},
      {"capsule top cap", kUpright, {0, 5, 0}, {0, -1, 0}, RayHit{2.5f, {0, 2.5f, 0}, {0, 1, 0}}},
      {"capsule along axis from below", kUpright, {0, -3, 0}, {0, 1, 0}, RayHit{2.5f, {0, -0.5f, 0}, {0, -1, 0}}},
      {"capsule passing over", kUpright, {-3, 2.6f, 0}, {1, 0, 0}, std::nullopt},
      {"box face", kUnitBox, {0.2f, 3, 0.1f}, {0, -1, 0}, RayHit{2.5f, {0.2f, 0.5f, 0.1f}, {0, 1, 0}}},
      {"box edge on", kUnitBox, {-2, 0.5f, 0}, {1, 0, 0}, RayHit{1.5f, {-0.5f, 0.5f, 0}, {-1, 0, 0}}},
      {"box missed", kUnitBox, {-2, 0.51f, 0}, {1, 0, 0}, std::nullopt},
      {"turned box face", kTurnedBox, -kDiagonal * 3, kDiagonal, RayHit{2.5f, -kDiagonal * 0.5f, -kDiagonal}},
      {"turned box beside its corner",
       kTurnedBox,
       {-3, 0, 0.1f},
       {1, 0, 0},
       RayHit{3 - kHalfDiagonal + 0.1f, {0.1f - kHalfDiagonal, 0, 0.1f}, Vector3(-1, 0, 1).Normalized()}},
  };
  for (const RayCase& c : cases) {
    const auto hit = Raycast(c.shape, c.origin, c.direction, 100);
    // Ends the test on a mismatch, so c.hit is not dereferenced below while empty.
    ASSERT_EQ(hit.has_value(), c.hit.has_value()) << c.name;
    if (hit) {
      EXPECT_NEAR(hit->distance, c.hit->distance, 1e-4f) << c.name;
      EXPECT_TRUE(ApproximatelyEqual(hit->point, c.hit->point, 1e-4f)) << c.name;
      EXPECT_TRUE(ApproximatelyEqual(hit->normal, c.hit->normal, 1e-4f)) << c.name;
    }
  }
}

// The origin lies inside each shape, so the hit is the origin itself at distance 0. The normal is
// left unchecked.
TEST(RaycastTest, StartingInsideHitsAtOnce) {
  for (const Shape& shape : {MakeSphere({0, 0, 0}, 1), kUpright, kTurnedBox}) {
    const auto hit = Raycast(shape, {0, 0.2f, 0}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit.has_value()) << ::testing::PrintToString(shape);
    EXPECT_EQ(hit->distance, 0.0f);
    EXPECT_EQ(hit->point, Vector3(0, 0.2f, 0));
  }
}

// The near surface of each shape lies at z = 5 - 1 = 4, so a limit of exactly 4 still hits and
// 3.99 falls short.
TEST(RaycastTest, StopsAtTheMaximumDistance) {
  for (const Shape& shape :
       {MakeSphere({0, 0, 5}, 1), MakeCapsule({-1, 0, 5}, {1, 0, 5}, 1), MakeBox({0, 0, 5}, {1, 1, 1})}) {
    EXPECT_TRUE(Raycast(shape, {0, 0, 0}, {0, 0, 1}, 4).has_value()) << ::testing::PrintToString(shape);
    EXPECT_FALSE(Raycast(shape, {0, 0, 0}, {0, 0, 1}, 3.99f).has_value()) << ::testing::PrintToString(shape);
  }
}

}  // namespace
}  // namespace engine
