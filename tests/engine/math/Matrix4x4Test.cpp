/*
 * Checks 4x4 matrices against independent answers: the scene's own transform for a combined move,
 * turn and scale, and hand-worked points for products and perspective. Matrices act on column
 * vectors, so the right-hand factor of a product works first.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/math/MathTestSupport.h"
#include "engine/math/Matrix4x4.h"

namespace engine::testing {
namespace {

class Matrix4x4Test : public EngineTest {};

TEST_F(Matrix4x4Test, TRSPlacesPointsAsTheTransformDoes) {
  // The object has no parent, so its local values alone decide where its points land in the world.
  Transform& placed = GetScene().CreateObject("Placed").GetTransform();
  placed.SetLocalPosition(Vector3(1, -2, 5));
  placed.SetLocalRotation(Quaternion::Euler(30, 60, -15));
  placed.SetLocalScale(Vector3(2, 0.5f, 3));
  const Matrix4x4 toWorld = Matrix4x4::TRS(placed.LocalPosition(), placed.LocalRotation(), placed.LocalScale());
  const Vector3 points[] = {Vector3::Zero(), Vector3::One(), {0.3f, -4, 2}};
  for (const Vector3& point : points) {
    EXPECT_TRUE(NearVector(toWorld.MultiplyPoint3x4(point), placed.TransformPoint(point), 1e-4f));
    EXPECT_TRUE(NearVector(toWorld.MultiplyPoint(point), placed.TransformPoint(point), 1e-4f));
  }
  // A direction ignores the translation but takes the z scale of 3.
  EXPECT_TRUE(NearVector(toWorld.MultiplyVector(Vector3::Forward()), placed.Forward() * 3, 1e-5f));
  EXPECT_EQ(toWorld.At(3, 3), 1);
  EXPECT_EQ(toWorld.Data()[12], 1) << "stored column by column: the translation is the last column";
}

TEST_F(Matrix4x4Test, ProductsApplyTheRightHandSideFirst) {
  const Matrix4x4 turnThenMove =
      Matrix4x4::Translation(Vector3(0, 0, 10)) * Matrix4x4::Rotation(Quaternion::Euler(0, 90, 0));
  // Forward turns to Right and then moves by 10. The other order would give (11, 0, 0).
  EXPECT_TRUE(NearVector(turnThenMove.MultiplyPoint3x4(Vector3::Forward()), Vector3(1, 0, 10)));
  const Matrix4x4 identity = Matrix4x4::Identity();
  EXPECT_EQ((identity * turnThenMove).elements, turnThenMove.elements);
}

TEST_F(Matrix4x4Test, PerspectiveDividesByDepth) {
  const Matrix4x4 projection = Matrix4x4::Perspective(90, 2, 1, 9);
  // At 90 degrees the view is as high as it is deep.
  const Vector4 clip = projection * Vector4(4, 2, 2, 1);
  EXPECT_FLOAT_EQ(clip.w, 2);
  // At depth 2 the view reaches 2 up and, with aspect 2, 4 sideways, so the point is in the
  // corner. Its depth is 1.25 - 18 / (8 * 2) = 0.125, on a scale from -1 at the near plane to 1 at
  // the far one.
  EXPECT_TRUE(NearVector(projection.MultiplyPoint(Vector3(4, 2, 2)), Vector3(1, 1, 0.125f), 1e-5f));
  EXPECT_NEAR(projection.MultiplyPoint(Vector3(0, 0, 1)).z, -1, 1e-6f);
  EXPECT_NEAR(projection.MultiplyPoint(Vector3(0, 0, 9)).z, 1, 1e-6f);
}

}  // namespace
}  // namespace engine::testing
