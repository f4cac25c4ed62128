/*
 * Checks how a camera maps between the world, the screen and clip space, and how one camera is
 * picked as the main one. The projection tests share a turned and scaled camera on a 1000 by 500
 * screen; they state points in the camera's own frame, convert them to the world with InView and
 * compare the resulting pixels and depth. Screen positions count from the bottom left, with the
 * depth carried in z. The main camera tests build small scenes instead and ask again after changes
 * of tag, activity and lifetime, so the order in which objects are made matters there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineFixture.h"
#include "engine/math/MathTestSupport.h"
#include "engine/render/Camera.h"

namespace engine::testing {
namespace {

// tan(30 degrees): half the view's height at depth 1 with the default field of view.
const float kHalfHeight = std::sqrt(3.0f) / 3.0f;

class CameraTest : public EngineTest {
 protected:
  // The base fixture is built before this initialiser runs, so the scene can already hand out the
  // object that the reference binds to.
  CameraTest() : camera(GetScene().CreateObject("Eye").AddComponent<Camera>()) {
    // A width of twice the height gives round numbers: the centre is (500, 250), and one half
    // height at a point's depth spans 250 pixels along both axes.
    engine.GetDisplay().SetScreenSize(1000, 500);
    Transform& eye = camera.GetTransform();
    eye.SetPosition(Vector3(1, 2, 3));
    // Turned about two axes and moved off the origin, so a projection that left out the position
    // or the rotation would miss the expected pixels.
    eye.SetRotation(Quaternion::Euler(20, 90, 0));
    // The camera's own scale must not bend the view.
    eye.SetLocalScale(Vector3(2, 3, 4));
  }

  // A point given in the camera's frame (x right, y up, z forward).
  Vector3 InView(const Vector3& local) const {
    // Built from position and rotation alone. Going through the full transform would bring in the
    // scale of (2, 3, 4) and shift the expected points.
    const Transform& eye = camera.GetTransform();
    return eye.Position() + eye.Rotation() * local;
  }

  Camera& camera;
};

TEST_F(CameraTest, APointStraightAheadIsTheScreenCentreAtItsDistance) {
  EXPECT_TRUE(NearVector(camera.WorldToScreenPoint(InView(Vector3(0, 0, 7))), Vector3(500, 250, 7), 1e-3f));
}

TEST_F(CameraTest, APointBehindHasNegativeDepth) {
  // Only z is compared, since the sign of the depth is what tells a point behind the camera from
  // one in front.
  EXPECT_NEAR(camera.WorldToScreenPoint(InView(Vector3(0.5f, 0, -4))).z, -4, 1e-4f);
  EXPECT_NEAR(camera.WorldToScreenPoint(InView(Vector3(0, 0, 0))).z, 0, 1e-5f);
}

struct ProjectionCase {
  int width;
  int height;
  Vector3 local;  // in units of the half height at its depth: x, y; z is the depth
  // In pixels, with the unscaled depth in z.
  Vector3 screen;
};

// Both axes scale by half the screen's height. For {1, -0.5, 10} on 1000x500 that gives x = 500 +
// 1 * 250 = 750 and y = 250 - 0.5 * 250 = 125. On 1080x1920 the right edge lies at 540 / 960 =
// 0.5625 half heights.
TEST_F(CameraTest, OffCentrePointsLandWhereTheFieldOfViewPutsThem) {
  const ProjectionCase cases[] = {
      // A landscape screen twice as wide as high: the right edge is at twice the half height.
      {1000, 500, {0, 1, 5}, {500, 500, 5}},
      {1000, 500, {-2, 0, 5}, {0, 250, 5}},
      {1000, 500, {1, -0.5f, 10}, {750, 125, 10}},
      {1000, 500, {2, 1, 2}, {1000, 500, 2}},
      {1000, 500, {4, 0, 3}, {1500, 250, 3}},  // off the screen
      // The default portrait phone screen.
      {1080, 1920, {0.5625f, -1, 8}, {1080, 0, 8}},
      {1080, 1920, {-0.28125f, 0.5f, 1}, {270, 1440, 1}},
  };
  for (const ProjectionCase& example : cases) {
    // The size changes under a live camera, so the projection must follow the display's present
    // size and not one kept from an earlier case.
    engine.GetDisplay().SetScreenSize(example.width, example.height);
    // Undoes the units of the table: a half height at depth z is kHalfHeight * z in the world, so
    // {0, 1, 5} becomes y = 0.577 * 5 = 2.887.
    const Vector3 local(example.local.x * kHalfHeight * example.local.z,
                        example.local.y * kHalfHeight * example.local.z, example.local.z);
    EXPECT_TRUE(NearVector(camera.WorldToScreenPoint(InView(local)), example.screen, 2e-3f))
        << example.width << "x" << example.height << " " << ::testing::PrintToString(example.local);
  }
}

TEST_F(CameraTest, ANarrowerFieldOfViewSpreadsPointsFurther) {
  camera.fieldOfView = 30;
  // The field of view is the full vertical angle, so the top edge is at half of it, 15 degrees.
  // With the default 60 degrees this same point would land at about y = 366 instead of 500.
  const float halfHeight = std::tan(15 * kDeg2Rad);
  EXPECT_TRUE(
      NearVector(camera.WorldToScreenPoint(InView(Vector3(0, halfHeight * 4, 4))), Vector3(500, 500, 4), 2e-3f));
}

TEST_F(CameraTest, ScreenToWorldPointUndoesWorldToScreenPoint) {
  // The last point lies behind the camera: its negative depth has to survive both conversions, or
  // it would come back mirrored in front.
  const Vector3 points[] = {{0, 0, 5}, {3, -2, 9}, {-40, 25, 300}, {0.1f, 0.2f, 0.3f}, {1, 1, -6}};
  for (const Vector3& local : points) {
    const Vector3 world = InView(local);
    EXPECT_TRUE(NearVector(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world, 1e-3f))
        << ::testing::PrintToString(local);
  }
  // Checked apart from the round trip, which two matching mistakes could still pass. The bottom
  // right corner is 2 half heights right and 1 down, and at depth 2 that makes 4 and -2.
  EXPECT_TRUE(NearVector(camera.ScreenToWorldPoint(Vector3(1000, 0, 2)),
                         InView(Vector3(4 * kHalfHeight, -2 * kHalfHeight, 2)), 1e-4f));
}

TEST_F(CameraTest, ARayStartsOnTheNearPlaneAndRunsThroughTheScreenPoint) {
  const Camera::Ray centre = camera.ScreenPointToRay(Vector2(500, 250));
  // Holds for the centre because the near plane's distance is measured along the forward axis;
  // off-centre origins lie further from the eye, though at the same depth.
  EXPECT_TRUE(NearVector(centre.origin, InView(Vector3(0, 0, camera.nearClipPlane))));
  EXPECT_TRUE(NearVector(centre.direction, camera.GetTransform().Forward()));

  const Vector2 corners[] = {{0, 0}, {1000, 500}, {250, 400}};
  for (const Vector2& corner : corners) {
    const Camera::Ray ray = camera.ScreenPointToRay(corner);
    EXPECT_NEAR(ray.direction.Length(), 1, 1e-5f);
    EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane, 1e-5f);
    // Points along one ray share a pixel, so a spot 50 units on must project back to the corner
    // the ray was made from.
    const Vector3 far = camera.WorldToScreenPoint(ray.origin + ray.direction * 50);
    EXPECT_NEAR(far.x, corner.x, 1e-2f);
    EXPECT_NEAR(far.y, corner.y, 1e-2f);
  }
}

TEST_F(CameraTest, TheMatricesProjectAsWorldToScreenPointDoes) {
  // The view matrix stands on the right because it applies first, taking world to camera frame
  // before the projection.
  const Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
  const Vector3 points[] = {{0, 0, 5}, {3, -2, 9}, {-1, 1, 0.5f}};
  for (const Vector3& local : points) {
    const Vector3 world = InView(local);
    // The view frame keeps z pointing forward, so a visible point has positive z here, and the
    // camera's scale leaves no trace in it.
    EXPECT_TRUE(NearVector(camera.ViewMatrix().MultiplyPoint3x4(world), local, 1e-4f));
    const Vector3 screen = camera.WorldToScreenPoint(world);
    const Vector3 across = viewProjection.MultiplyPoint(world);
    // Clip coordinates run from -1 to 1 across the screen: -1 maps to pixel 0, 0 to 500 and 1 to
    // 1000. The 250 below is likewise half the height.
    EXPECT_NEAR((across.x + 1) * 500, screen.x, 1e-2f);
    EXPECT_NEAR((across.y + 1) * 250, screen.y, 1e-2f);
  }
  // Depth runs from -1 on the near plane to 1 on the far plane.
  EXPECT_NEAR(viewProjection.MultiplyPoint(InView(Vector3(0, 0, camera.nearClipPlane))).z, -1, 1e-4f);
  EXPECT_NEAR(viewProjection.MultiplyPoint(InView(Vector3(0, 0, camera.farClipPlane))).z, 1, 1e-3f);
}

TEST_F(CameraTest, APointOnTheCameraPlaneGetsTheCentre) {
  // Unturned, so the point's depth is exactly zero.
  camera.GetTransform().SetRotation(Quaternion::Identity());
  // The point is 3 right of the eye and 1 above it at depth 0, where a perspective division would
  // divide by zero. The centre with depth 0 is the agreed answer.
  EXPECT_EQ(camera.WorldToScreenPoint(Vector3(4, 3, 3)), Vector3(500, 250, 0));
}

TEST_F(CameraTest, AddingADepthTextureModeKeepsTheOthers) {
  EXPECT_EQ(camera.GetDepthTextureMode(), DepthTextureMode::None);
  camera.SetDepthTextureMode(DepthTextureMode::MotionVectors);
  // Setting replaces the whole mode, so adding a flag means reading the present flags and joining
  // the new one to them.
  camera.SetDepthTextureMode(camera.GetDepthTextureMode() | DepthTextureMode::Depth);
  EXPECT_TRUE(HasFlags(camera.GetDepthTextureMode(), DepthTextureMode::Depth | DepthTextureMode::MotionVectors));
  EXPECT_FALSE(HasFlags(camera.GetDepthTextureMode(), DepthTextureMode::DepthNormals));
  camera.SetDepthTextureMode(camera.GetDepthTextureMode() & ~DepthTextureMode::MotionVectors);
  EXPECT_EQ(camera.GetDepthTextureMode(), DepthTextureMode::Depth);
}

class MainCameraTest : public EngineTest {
 protected:
  // The tag defaults to the one that makes a camera eligible; pass another to get a camera that
  // Main() passes over.
  Camera& MakeCamera(const char* name, const char* tag = "MainCamera") {
    SceneObject& object = GetScene().CreateObject(name);
    object.SetTag(tag);
    return object.AddComponent<Camera>();
  }
  Camera* Main() { return Camera::Main(engine); }
};

TEST_F(MainCameraTest, TheFirstMadeTaggedActiveCameraIsMain) {
  // With no eligible camera the answer is null, so callers have to check before using it.
  EXPECT_EQ(Main(), nullptr);
  MakeCamera("Untagged", "Untagged");
  EXPECT_EQ(Main(), nullptr);
  Camera& first = MakeCamera("First");
  Camera& second = MakeCamera("Second");
  EXPECT_EQ(Main(), &first);

  // Coming back from inactivity does not move a camera behind later ones.
  first.Object().SetActive(false);
  EXPECT_EQ(Main(), &second);
  first.Object().SetActive(true);
  EXPECT_EQ(Main(), &first);

  // The tag is read when asked.
  first.Object().SetTag("Untagged");
  // No frame runs between the change of tag and the question, so the answer cannot wait for an
  // update.
  EXPECT_EQ(Main(), &second);
}

TEST_F(MainCameraTest, ACameraUnderAnInactiveParentIsSkipped) {
  SceneObject& rig = GetScene().CreateObject("Rig");
  SceneObject& eye = GetScene().CreateObject("Eye", &rig);
  eye.SetTag("MainCamera");
  Camera& hidden = eye.AddComponent<Camera>();
  Camera& other = MakeCamera("Other");
  // The eye's own active flag is untouched; it is the parent's state that hides the camera. Made
  // before the other one, it takes first place again once the rig returns.
  rig.SetActive(false);
  EXPECT_EQ(Main(), &other);
  rig.SetActive(true);
  EXPECT_EQ(Main(), &hidden);
}

TEST_F(MainCameraTest, ADestroyedCameraStopsBeingMainAtOnce) {
  Camera& doomed = MakeCamera("Doomed");
  Camera& next = MakeCamera("Next");
  RunFrames(1);
  GetScene().Destroy(doomed.Object());
  // Asked before the next frame runs: a destroyed camera must drop out straight away, not when the
  // frame ends.
  EXPECT_EQ(Main(), &next);
  RunFrames(1);
  EXPECT_EQ(Main(), &next);
  GetScene().Destroy(next.Object());
  RunFrames(1);
  EXPECT_EQ(Main(), nullptr);
}

TEST_F(MainCameraTest, ACopyOfATemplateRanksAfterCamerasMadeBeforeIt) {
  // Made and tagged first, the template would outrank both other cameras if it counted, yet it
  // must not be chosen itself.
  SceneObject& pattern = GetScene().CreateTemplate("Pattern");
  pattern.SetTag("MainCamera");
  pattern.AddComponent<Camera>().fieldOfView = 45;
  Camera& existing = MakeCamera("Existing");
  SceneObject& copy = GetScene().Instantiate(pattern);
  EXPECT_EQ(Main(), &existing);
  GetScene().Destroy(existing.Object());
  // An assertion that ends the test, because the next line reads through Main().
  ASSERT_EQ(Main(), copy.GetComponent<Camera>());
  EXPECT_EQ(Main()->fieldOfView, 45);
}

}  // namespace
}  // namespace engine::testing
