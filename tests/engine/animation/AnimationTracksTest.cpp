/*
 * Checks how keyframes become poses, first by sampling lists of keys directly and then through an
 * animator that moves real objects. In the second part a track finds its object by a path of names
 * below the actor, and only the properties that have keys are written. The fixture has one looping
 * and one ending state that share a track, so the same keys can be seen at wrapped and at held
 * times.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationTracks.h"
#include "engine/animation/AnimatorTestSupport.h"
#include "engine/math/MathTestSupport.h"

namespace engine::testing {
namespace {

TEST(AnimationTracksTest, KeysAreInterpolatedAndHeldPastTheirEnds) {
  // A step at 0.75: two keys share the time and the later one wins there.
  const std::vector<Keyframe<Vector3>> keys = {{0.25f, {0.0f, 0.0f, 0.0f}},
                                               {0.75f, {4.0f, 0.0f, 0.0f}},
                                               {0.75f, {4.0f, 8.0f, 0.0f}},
                                               {1.0f, {0.0f, 8.0f, 0.0f}}};
  const struct {
    float time;
    Vector3 expected;
  } cases[] = {
      {0.0f, {0.0f, 0.0f, 0.0f}},   {0.5f, {2.0f, 0.0f, 0.0f}}, {0.75f, {4.0f, 8.0f, 0.0f}},
      {0.875f, {2.0f, 8.0f, 0.0f}}, {1.0f, {0.0f, 8.0f, 0.0f}}, {2.0f, {0.0f, 8.0f, 0.0f}},
  };
  // At 0.5 the time is halfway from 0.25 to 0.75, so x is 2; at 0.875 it is halfway from 0.75 to
  // 1, and x is 2 again on the way back. Times 0 and 2 lie outside the keys and take the nearest
  // end.
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.time);
    EXPECT_EQ(SampleKeys(keys, testCase.time), testCase.expected);
  }
}

TEST(AnimationTracksTest, RotationsTurnAlongTheShorterArc) {
  const std::vector<Keyframe<Quaternion>> keys = {{0.0f, Quaternion::Identity()},
                                                  {1.0f, Quaternion::Euler(0.0f, 90.0f, 0.0f)}};
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), SampleKeys(keys, 0.5f)), 45.0f, 0.01f);
}

class PosedActorTest : public AnimatorTest {
 protected:
  // The actor comes first because the body needs it as a parent. Nothing named Tail is created, so
  // that track has no target yet. The arm's scale of 2 would show a write to a property without
  // keys.
  PosedActorTest() {
    TransformTrack reach;
    reach.path = "Body/Arm";
    // Out of order on purpose: the controller puts keys in time order.
    reach.localPosition = {{1.0f, {4.0f, 0.0f, 0.0f}}, {0.0f, Vector3::Zero()}};
    TransformTrack lost;
    lost.path = "Body/Tail";
    lost.localScale = {{0.0f, Vector3::Zero()}};
    AnimatorState wave = Clip("Wave", 1.0f, true);
    wave.tracks = {reach, lost};
    AnimatorState point = Clip("Point", 1.0f, false);
    point.tracks = {reach};
    AnimatorControllerDefinition definition;
    definition.states = {wave, point};
    definition.defaultState = "Wave";
    animator = &MakeActor(definition);
    SceneObject& body = GetScene().CreateObject("Body", &animator->Object());
    arm = &GetScene().CreateObject("Arm", &body).GetTransform();
    arm->SetLocalScale({2.0f, 2.0f, 2.0f});
  }

  Animator* animator;
  Transform* arm;
};

TEST_F(PosedActorTest, ALoopPosesByItsPlaceInTheLapAndLeavesUnkeyedPropertiesAlone) {
  Frame(0.25f);
  EXPECT_EQ(arm->LocalPosition(), Vector3(1.0f, 0.0f, 0.0f));
  // The total is now 1.25 seconds in a 1 second loop, so the place in the lap is 0.25 again and x
  // is 4 * 0.25 = 1.
  Frame(1.0f);
  EXPECT_EQ(arm->LocalPosition(), Vector3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(arm->LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
}

TEST_F(PosedActorTest, AFinishedClipHoldsItsLastPose) {
  animator->Play("Point");
  // Three seconds is far past the clip's end at 1, where the last key holds x at 4.
  Frame(3.0f);
  EXPECT_EQ(arm->LocalPosition(), Vector3(4.0f, 0.0f, 0.0f));
}

// A tool put in the hand while the idle loop runs is posed from the next
// frame, not only once some other state has come and gone.
TEST_F(PosedActorTest, AnObjectThatAppearsOnATracksPathWhileTheStatePlaysIsPosedFromThen) {
  Frame();
  // The arm's parent is Body, so the new object's path is "Body/Tail", which the playing state's
  // second track names.
  Transform& tail = GetScene().CreateObject("Tail", arm->Object().Parent()).GetTransform();
  Frame();
  EXPECT_EQ(tail.LocalScale(), Vector3::Zero());
}

}  // namespace
}  // namespace engine::testing
