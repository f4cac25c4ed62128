/*
 * Puts a CameraFollow rig with the main camera under it into a small stage and checks how it
 * follows the player, looks ahead, zooms and shakes under a buff, pauses, and lifts and returns.
 * The rig's world position carries the following and the lift, while the camera's local position
 * carries the shake and its field of view the zoom, so the tests can look at each on its own.
 * Tests set the stick, the buff flag or isPaused and then run frames, because the follow reacts
 * only when a frame runs. Expected times are counted in frames of 1/30 s.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "engine/input/VirtualJoystick.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/GameManager.h"
#include "game/GameStage.h"
#include "presentation/CameraFollow.h"

namespace game::testing {
namespace {

using engine::Vector3;

// The text is spliced into the CameraFollow component's JSON after its type, so it must be a list
// of members without a comma at the end. Tests replace it to leave out the target or the joystick.
struct RigSetup {
  std::string follow = R"("target": "Player", "joystick": "#stick")";
};

// The follow on a rig with the main camera under it at its local origin.
std::string CameraStage(const RigSetup& setup = {}) {
  return GameStage(R"([
  {"name": "Canvas", "components": [{"type": "ElementRect"}, {"type": "Canvas"}], "children": [
    {"name": "Stick", "id": "stick", "components": [{"type": "ElementRect"}, {"type": "VirtualJoystick"}]}
  ]},
  {"name": "Game", "components": [{"type": "GameManager"}]},
  {"name": "Player", "tag": "Player", "position": [2, 0, 3]},
  {"name": "Rig", "components": [{"type": "CameraFollow", )" +
                   setup.follow + R"(}], "children": [
    {"name": "Main Camera", "tag": "MainCamera",
     "components": [{"type": "Camera", "fieldOfView": 65, "depthTextureMode": "DepthNormals"}]}
  ]}
])");
}

class CameraFollowTest : public GameStageTest {
 protected:
  void Start(const RigSetup& setup = {}) {
    Load(CameraStage(setup));
    RunFrames(1);
  }
  CameraFollow& Follow() { return Get<CameraFollow>("Rig"); }
  engine::Camera& Camera() { return Get<engine::Camera>("Rig/Main Camera"); }
  float FieldOfView() { return Camera().fieldOfView; }
  Vector3 RigPosition() { return Find("Rig").GetTransform().Position(); }
  Vector3 CameraOffset() { return Find("Rig/Main Camera").GetTransform().LocalPosition(); }
  void SetBuff(bool on) { GameManager::Instance()->isBuffActive = on; }
  void Stick(float h, float v) { Get<engine::VirtualJoystick>("Canvas/Stick").SetAxes(h, v); }
  // Settled on the follow point, saved there and lifted to 12 over 0.5 s.
  Vector3 SettleSaveAndLift() {
    Start();
    // Three seconds bring the rig close enough to its follow point for the saved position to stand
    // for that point. The lift has only been started when this returns.
    RunSeconds(3);
    Follow().SaveCurrentPosition();
    Follow().LockCameraY(12, 0.5f);
    return Follow().SavedPosition();
  }
  // Frames until the follow aims at `fieldOfView`; how long that took.
  double SecondsUntilAimingAt(float fieldOfView) {
    const double from = engine_.GetTime().Now();
    // The limit of 300 frames, 10 s, keeps a zoom that never comes from hanging the test; the
    // caller's check of the time then fails.
    for (int frame = 0; frame < 300 && Follow().CurrentTargetFOV() != fieldOfView; ++frame) RunFrames(1);
    return engine_.GetTime().Now() - from;
  }
};

TEST_F(CameraFollowTest, SetUpAsksTheMainCameraForDepthAndKeepsItsOtherModes) {
  Start();
  // The stage asks for DepthNormals, so both flags must be set: the follow adds its own and does
  // not overwrite.
  EXPECT_EQ(Camera().GetDepthTextureMode(), engine::DepthTextureMode::DepthNormals | engine::DepthTextureMode::Depth);
}

TEST_F(CameraFollowTest, TheBuffDipsTheViewThenWidensItAndOnlyThenAcceptsAChange) {
  Start();
  SetBuff(true);
  RunFrames(1);
  EXPECT_TRUE(Follow().IsZooming());
  EXPECT_EQ(Follow().CurrentTargetFOV(), 80.0f);
  // The zoom starts moving in the next frame's tween step: 0.2 s of dip.
  RunFrames(6);
  // The dip goes 15 below the normal 65, and the widening ends 15 above it.
  EXPECT_EQ(FieldOfView(), 50.0f);
  // Eight frames here, one after the buff ends and the six waited below make 15, so the swing from
  // 50 to 80 takes 0.5 s. At 8/15 of it an out-sine has covered about 74 percent, a view of about
  // 72.
  RunFrames(8);
  EXPECT_GT(FieldOfView(), 65.0f) << "out-sine is past halfway a little after half its time";
  EXPECT_LT(FieldOfView(), 80.0f);
  // Off again mid-swing: the swing ends first.
  SetBuff(false);
  RunFrames(1);
  EXPECT_EQ(Follow().CurrentTargetFOV(), 80.0f);
  EXPECT_TRUE(Follow().IsZooming());
  const double waited = SecondsUntilAimingAt(65.0f);
  EXPECT_NEAR(waited, 6.0 / 30.0, 1e-6) << "the narrowing starts on the step after the swing reaches 80";
  EXPECT_EQ(FieldOfView(), 80.0f);
  // The narrowing takes 0.3 s, with two frames to spare for its start and end.
  RunSeconds(0.3 + 2 * kFrameTime);
  EXPECT_EQ(FieldOfView(), 65.0f);
  EXPECT_FALSE(Follow().IsZooming());
}

TEST_F(CameraFollowTest, TheShakeRunsExactlyWhileTheBuffIsSeenAndLeavesTheCameraAtItsOrigin) {
  Start();
  SetBuff(true);
  RunFrames(1);
  EXPECT_TRUE(Follow().IsShaking());
  EXPECT_TRUE(Follow().WasBuffActive());
  float farthest = 0;
  // 75 frames are 2.5 s, well past one loop of the shake. The largest offset must show real
  // movement but stay within 0.1, give or take rounding.
  for (int frame = 0; frame < 75; ++frame) {
    RunFrames(1);
    farthest = std::max(farthest, CameraOffset().Length());
  }
  EXPECT_GT(farthest, 0.05f);
  EXPECT_LE(farthest, 0.1f + 1e-5f);
  EXPECT_TRUE(Follow().IsShaking()) << "past its first 1 s loop";
  SetBuff(false);
  RunFrames(1);
  EXPECT_FALSE(Follow().IsShaking());
  EXPECT_EQ(CameraOffset(), Vector3::Zero());
  // A shake that was only reset and not stopped would move the camera again in these frames.
  RunFrames(3);
  EXPECT_EQ(CameraOffset(), Vector3::Zero());
  SetBuff(true);
  RunFrames(3);
  EXPECT_TRUE(Follow().IsShaking()) << "the next buff shakes again";
}

TEST_F(CameraFollowTest, LooksAheadByTheFullLengthOnceTheStickLeavesItsCentre) {
  struct LookCase {
    float h, v;
    Vector3 shift;
  };
  const float diagonal = std::sqrt(0.5f);
  // What counts is the length of the stick's vector, not each axis: 0.1 gives no shift in any
  // direction, 0.2 gives the full 1.5, and so does a full push. On the diagonal the 1.5 is shared,
  // about 1.06 on each axis.
  const LookCase cases[] = {
      {0.1f, 0.0f, {}},
      {0.0f, -0.1f, {}},
      {0.1f * diagonal, 0.1f * diagonal, {}},
      {0.2f, 0.0f, {1.5f, 0, 0}},
      {0.0f, -0.2f, {0, 0, -1.5f}},
      {-0.2f * diagonal, 0.2f * diagonal, Vector3{-1.5f, 0, 1.5f} * diagonal},
      {0.0f, 1.0f, {0, 0, 1.5f}},
      {-1.0f, 0.0f, {-1.5f, 0, 0}},
  };
  Start();
  const Vector3 player{2, 0, 3};
  // With the player at (2, 0, 3) the follow point is (2, 10, -2); a stick pushed right to 0.2
  // moves it to (3.5, 10, -2).
  const Vector3 baseOffset{0, 10, -5};
  for (const LookCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stick " << c.h << ", " << c.v);
    Stick(c.h, c.v);
    RunFrames(1);
    EXPECT_TRUE(engine::ApproximatelyEqual(Follow().TargetBasePosition(), player + baseOffset + c.shift, 1e-5f));
  }
}

TEST_F(CameraFollowTest, EachFrameCoversItsShareOfTheWayAndALongFrameLandsExactly) {
  Start();
  Find("Rig").GetTransform().SetPosition(Vector3::Zero());
  const Vector3 point{2, 10, -2};
  RunFrames(1);
  // The share is 5 times the frame time, here 1/6, so from the origin the rig gets to about (0.33,
  // 1.67, -0.33).
  EXPECT_TRUE(engine::ApproximatelyEqual(RigPosition(), point * (5.0f / 30.0f), 1e-5f));
  EXPECT_TRUE(engine::ApproximatelyEqual(Find("Rig").GetTransform().EulerAngles(), {60, 0, 0}, 1e-3f));
  // These give shares of 1 and 2.5. The second must be cut to 1 or the rig would overshoot, and
  // both must land on the point exactly, hence the comparison without tolerance.
  for (const float frameTime : {0.2f, 0.5f}) {
    Find("Rig").GetTransform().SetPosition({-3.7f, -7.3f, 0.1f});  // where p + (q - p) misses q
    engine_.RunFrame(frameTime);
    EXPECT_EQ(RigPosition(), point) << "frame of " << frameTime << " s";
  }
}

TEST_F(CameraFollowTest, WhilePausedNothingMovesAndABuffThatComesAndGoesLeavesNoTrace) {
  Start();
  Follow().isPaused = true;
  const Vector3 held = RigPosition();
  // The buff lasts a full second, long enough for zoom and shake to show if the paused follow
  // noticed it.
  SetBuff(true);
  RunSeconds(1);
  SetBuff(false);
  RunFrames(1);
  EXPECT_EQ(RigPosition(), held);
  EXPECT_FALSE(Follow().WasBuffActive());
  EXPECT_EQ(Follow().CurrentTargetFOV(), 65.0f);
  EXPECT_FALSE(Follow().IsZooming());
  EXPECT_FALSE(Follow().IsShaking());
  EXPECT_EQ(FieldOfView(), 65.0f);
}

TEST_F(CameraFollowTest, WithoutATargetOrAStickNothingEverMovesZoomsOrShakes) {
  for (const char* follow : {R"("joystick": "#stick")", R"("target": "Player")"}) {
    SCOPED_TRACE(follow);
    Start({follow});
    // Away from the follow point, so any following would show.
    Find("Rig").GetTransform().SetPosition({1, 1, 1});
    SetBuff(true);
    RunSeconds(1);
    EXPECT_EQ(RigPosition(), Vector3(1, 1, 1));
    EXPECT_FALSE(Follow().IsZooming());
    EXPECT_FALSE(Follow().IsShaking());
    EXPECT_EQ(FieldOfView(), 65.0f);
  }
}

TEST_F(CameraFollowTest, TheLiftHoldsTheViewOnArrivalAndTheReturnLetsItGo) {
  const Vector3 saved = SettleSaveAndLift();
  CameraFollow& follow = Follow();
  // 0.4 s is inside the 0.5 s lift and 0.6 s is past it, so the pause must come from the arrival
  // and not from the call.
  RunSeconds(0.4);
  EXPECT_FALSE(follow.isPaused) << "the follow runs on during the lift";
  RunSeconds(0.2);
  EXPECT_TRUE(follow.isPaused);
  EXPECT_TRUE(engine::ApproximatelyEqual(RigPosition(), {saved.x, 12, saved.z}, 1e-4f));
  RunSeconds(0.5);
  EXPECT_TRUE(engine::ApproximatelyEqual(RigPosition(), {saved.x, 12, saved.z}, 1e-4f)) << "held";
  follow.RestoreCamera(0.1f);
  // Four frames, about 0.13 s, cover the return of 0.1 s.
  RunFrames(4);
  EXPECT_FALSE(follow.isPaused);
  EXPECT_TRUE(engine::ApproximatelyEqual(RigPosition(), saved, 1e-2f));
}

TEST_F(CameraFollowTest, AReturnDuringTheLiftCancelsItSoTheViewIsNeverLeftUp) {
  const Vector3 saved = SettleSaveAndLift();
  CameraFollow& follow = Follow();
  RunSeconds(0.2);
  follow.RestoreCamera(0.1f);
  // The lift would have ended 0.3 s after the return began. Waiting a whole second shows that it
  // does not come back to raise the rig or set the pause.
  RunSeconds(1);
  EXPECT_FALSE(follow.isPaused);
  EXPECT_TRUE(engine::ApproximatelyEqual(RigPosition(), saved, 1e-4f));
}

// Without a target the follow stays still, so only the return moves the rig.
TEST_F(CameraFollowTest, ARestoreWithNothingSavedGoesToTheWorldOrigin) {
  Start({R"("joystick": "#stick")"});
  Find("Rig").GetTransform().SetPosition({3, 4, 5});
  // Paused by hand, so finding the pause cleared shows that the return ran to its end.
  Follow().isPaused = true;
  Follow().RestoreCamera(0.1f);
  RunFrames(4);
  EXPECT_FALSE(Follow().isPaused);
  EXPECT_EQ(RigPosition(), Vector3::Zero());
}

}  // namespace
}  // namespace game::testing
