/*
 * Checks the closest point, signed distance and surface normal for spheres, capsules and boxes. A
 * table of hand-worked cases runs through both query functions, and a second test covers points
 * where the outward direction is undefined.
 */
#include <gtest/gtest.h>

#include "engine/geometry/GeometryTestSupport.h"

namespace engine {
namespace {

using namespace geometry_test;

// For a point inside the shape, closest is the point itself and distance is negative, while normal
// leads to the nearest surface. In the "inside box" row y = -0.4 lies 0.1 from the bottom, nearer
// than any other face, so the distance is -0.1 and the normal points down.
struct PointCase {
  const char* name;
  Shape shape;
  Vector3 point;
  Vector3 closest;
  float distance;
  Vector3 normal;
};

TEST(ClosestPointTest, NearestPointAndSignedDistance) {
  const PointCase cases[] = {
      {"outside sphere", MakeSphere({1, 0, 0}, 0.5f), {3, 0, 0}, {1.5f, 0, 0}, 1.5f, {1, 0, 0}},
      {"inside sphere", MakeSphere({1, 0, 0}, 0.5f), {1, 0.2f, 0}, {1, 0.2f, 0}, -0.3f, {0, 1, 0}},
      {"beside capsule", kUpright, {2, 1, 0}, {0.5f, 1, 0}, 1.5f, {1, 0, 0}},
      {"above capsule", kUpright, {0, 4, 0}, {0, 2.5f, 0}, 1.5f, {0, 1, 0}},
      {"inside capsule", kUpright, {0, 0.5f, -0.1f}, {0, 0.5f, -0.1f}, -0.4f, {0, 0, -1}},
      {"off box face", kUnitBox, {0.2f, 2, 0}, {0.2f, 0.5f, 0}, 1.5f, {0, 1, 0}},
      {"off box corner",
       kUnitBox,
       {1.5f, 1.5f, 1.5f},
       {0.5f, 0.5f, 0.5f},
       std::sqrt(3.0f),
       Vector3(1, 1, 1).Normalized()},
      {"inside box", kUnitBox, {0.1f, -0.4f, 0.2f}, {0.1f, -0.4f, 0.2f}, -0.1f, {0, -1, 0}},
      {"off turned box corner", kTurnedBox, {2, 0, 0}, {kHalfDiagonal, 0, 0}, 2 - kHalfDiagonal, {1, 0, 0}},
  };
  for (const PointCase& c : cases) {
    EXPECT_TRUE(ApproximatelyEqual(ClosestPoint(c.shape, c.point), c.closest, 1e-5f)) << c.name;
    const SurfaceDistance surface = DistanceToSurface(c.shape, c.point);
    EXPECT_NEAR(surface.distance, c.distance, 1e-5f) << c.name;
    EXPECT_TRUE(ApproximatelyEqual(surface.normal, c.normal, 1e-5f)) << c.name;
  }
}

// A point on the core itself has no direction away from it.
TEST(ClosestPointTest, PointOnTheCoreStillGetsAUnitNormal) {
  for (const Shape& shape : {MakeSphere({1, 2, 3}, 0.5f), kUpright, kUnitBox}) {
    // Takes a point on the capsule's segment, or the centre of a sphere or box. Each of these lies
    // 0.5 below the surface, so one expected distance of -0.5 serves all three shapes.
    const Vector3 core = std::holds_alternative<Capsule>(shape) ? Vector3(0, 1, 0) : BoundsOf(shape).Center();
    const SurfaceDistance surface = DistanceToSurface(shape, core);
    EXPECT_NEAR(surface.normal.Length(), 1.0f, 1e-5f) << ::testing::PrintToString(shape);
    EXPECT_NEAR(surface.distance, -0.5f, 1e-5f) << ::testing::PrintToString(shape);
  }
}

}  // namespace
}  // namespace engine
