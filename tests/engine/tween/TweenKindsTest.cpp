/*
 * Runs each kind of tween on objects of a test scene and compares the value on the way and at the
 * end: vectors, rotations, jumps, shakes, ints and floats. Advance steps the fixture's own manager
 * by chosen frame times, so that samples fall on known points of the curve. The shake tests share
 * SampleWaypoints, which turns a shake into a list of offsets from its start. Ends are mostly
 * compared exactly, since a tween should land on its target and not merely near it.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

struct VectorTweenCase {
  const char* name;
  std::function<TweenHandle(TweenManager&, SceneObject&, const Vector3&)> start;
  std::function<Vector3(const Transform&)> read;
  bool exact;  // world values pass through the parent and may round
};

// Under a moved parent so world and local values differ.
TEST_F(TweenTest, VectorTweensPassTheEasedMidpointAndEndExactly) {
  const VectorTweenCase cases[] = {
      {"Move", [](TweenManager& t, SceneObject& o, const Vector3& to) { return t.Move(o, to, 1.0f); },
       [](const Transform& transform) { return transform.Position(); }, false},
      {"LocalMove", [](TweenManager& t, SceneObject& o, const Vector3& to) { return t.LocalMove(o, to, 1.0f); },
       [](const Transform& transform) { return transform.LocalPosition(); }, true},
      {"Scale", [](TweenManager& t, SceneObject& o, const Vector3& to) { return t.Scale(o, to, 1.0f); },
       [](const Transform& transform) { return transform.LocalScale(); }, true},
  };
  SceneObject& parent = MakeObject({10.0f, 0.0f, 0.0f});
  for (const VectorTweenCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // Values for which start + (target - start) * 1 misses the target.
    SceneObject& object = MakeObject({3.7f, 1.0f, 1.0f}, &parent);
    object.GetTransform().SetLocalScale({3.7f, 1.0f, 1.0f});
    // Read through the case's own accessor, so that the expected path is in the space the tween
    // works in. On x, Move starts at the world value 13.7 and is at 13.7 - 13.8 * 0.75 = 3.35
    // halfway, while LocalMove starts at 3.7 and is at 0.85.
    const Vector3 start = testCase.read(object.GetTransform());
    const Vector3 target{-0.1f, -2.7f, 5.1f};
    const TweenHandle tween = testCase.start(tweens, object, target);
    Advance(0.25f, 2);
    // The default ease, OutQuad, is at 0.75 halfway.
    EXPECT_TRUE(ApproximatelyEqual(testCase.read(object.GetTransform()), start + (target - start) * 0.75f, 1e-4f));
    Advance(0.25f, 2);
    if (testCase.exact) {
      EXPECT_EQ(testCase.read(object.GetTransform()), target);
    } else {
      EXPECT_TRUE(ApproximatelyEqual(testCase.read(object.GetTransform()), target, 1e-6f));
    }
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenTest, FastRotationTakesTheShortWayAndLandsOnTheTarget) {
  SceneObject& object = MakeObject();
  // 270 degrees is reached soonest by going back 90, so halfway is -45 and not 135.
  tweens.Rotate(object, {0.0f, 270.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
  Advance(0.5f);
  EXPECT_TRUE(SameRotation(object.GetTransform().Rotation(), Quaternion::Euler(0.0f, -45.0f, 0.0f)));
  Advance(0.5f);
  EXPECT_EQ(object.GetTransform().Rotation(), Quaternion::Euler(0.0f, 270.0f, 0.0f));
}

TEST_F(TweenTest, BeyondThreeSixtyTurnsAllTheWayRound) {
  SceneObject& object = MakeObject();
  // As a rotation, 360 degrees equals none at all, so a tween taking the short way would stand
  // still. The samples at 90 and 180 degrees show that the full turn is really made.
  tweens.Rotate(object, {0.0f, 360.0f, 0.0f}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Advance(0.25f);
  EXPECT_TRUE(SameRotation(object.GetTransform().Rotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f)));
  Advance(0.25f);
  EXPECT_TRUE(SameRotation(object.GetTransform().Rotation(), Quaternion::Euler(0.0f, 180.0f, 0.0f)));
  Advance(0.5f);
  // Compared as a rotation because a quaternion and its negation turn alike: half of 360 degrees
  // gives w = -1, where the identity has w = 1.
  EXPECT_TRUE(SameRotation(object.GetTransform().Rotation(), Quaternion::Identity()));
}

TEST_F(TweenTest, LocalRotationIgnoresTheParentsTurn) {
  SceneObject& parent = MakeObject();
  parent.GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
  SceneObject& object = MakeObject(Vector3::Zero(), &parent);
  tweens.LocalRotate(object, {30.0f, 0.0f, 0.0f}, 1.0f);
  Advance(1.0f);
  // The parent's 90 degrees would show up in the world rotation, so the local one is read.
  EXPECT_EQ(object.GetTransform().LocalRotation(), Quaternion::Euler(30.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, JumpHopsOverTheEasedLineAndLandsExactly) {
  SceneObject& object = MakeObject();
  const Vector3 target{4.0f, 1.0f, 2.0f};
  // Two hops in 1 s last 0.5 s each, so the samples at 0.25 and 0.75 s catch the tops and those at
  // 0.5 and 1 s the landings.
  tweens.Jump(object, target, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
  std::vector<Vector3> positions;
  for (int i = 0; i < 4; ++i) {
    Advance(0.25f);
    positions.push_back(object.GetTransform().Position());
  }
  // Mid-hop: a quarter along and a full jumpPower above the rising base.
  EXPECT_TRUE(ApproximatelyEqual(positions[0], {1.0f, 0.25f + 2.0f, 0.5f}, 1e-4f));
  EXPECT_TRUE(ApproximatelyEqual(positions[1], {2.0f, 0.5f, 1.0f}, 1e-4f)) << "touches down between hops";
  EXPECT_TRUE(ApproximatelyEqual(positions[2], {3.0f, 0.75f + 2.0f, 1.5f}, 1e-4f));
  EXPECT_EQ(positions[3], target);
}

// Shake offsets sampled at every waypoint: 11 segments of 0.1 s.
class ShakeTest : public TweenTest {
 protected:
  // The object's local position on entry is the centre that offsets are measured from. With 10
  // shakes in 1.1 s, the first ten samples are the turns and the eleventh is the return to the
  // centre, so callers treat the last entry apart.
  std::vector<Vector3> SampleWaypoints(TweenManager& manager, SceneObject& object, const Vector3& strength,
                                       float randomness, bool fadeOut, bool snapping = false) {
    const Vector3 start = object.GetTransform().LocalPosition();
    manager.ShakePosition(object, 1.1f, strength, 10, randomness, snapping, fadeOut);
    std::vector<Vector3> offsets;
    for (int i = 0; i < 11; ++i) {
      manager.Advance(0.1f);
      offsets.push_back(object.GetTransform().LocalPosition() - start);
    }
    return offsets;
  }
};

TEST_F(ShakeTest, StaysWithinStrengthAndComesBackToItsStart) {
  SceneObject& object = MakeObject({3.0f, 4.0f, 5.0f});
  const Vector3 strength{1.0f, 2.0f, 0.5f};
  tweens.ShakePosition(object, 1.0f, strength, 12, 90.0f, false, false);
  bool moved = false;
  for (int i = 0; i < 60; ++i) {
    // Sixty frames a second also sample the stretches between the waypoints, where the limits must
    // hold as well.
    Advance(1.0f / 60.0f);
    const Vector3 offset = object.GetTransform().LocalPosition() - Vector3{3.0f, 4.0f, 5.0f};
    EXPECT_LE(std::fabs(offset.x), strength.x + 1e-5f);
    EXPECT_LE(std::fabs(offset.y), strength.y + 1e-5f);
    EXPECT_LE(std::fabs(offset.z), strength.z + 1e-5f);
    // Without this flag a shake that never moved the object would pass every limit above.
    moved = moved || offset.Length() > 0.1f;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  EXPECT_EQ(object.GetTransform().LocalPosition(), (Vector3{3.0f, 4.0f, 5.0f}));
}

TEST_F(ShakeTest, EachTurnHeadsBackWithinTheRandomnessAngle) {
  SceneObject& object = MakeObject();
  const std::vector<Vector3> offsets = SampleWaypoints(tweens, object, Vector3::One(), 30.0f, false);
  // With 11 offsets, i runs from 0 to 8, so the last pair compared is 8 and 9. Offset 10 is the
  // return to the centre; it has no length and therefore no direction to measure.
  for (std::size_t i = 0; i + 1 < offsets.size() - 1; ++i) {
    EXPECT_NEAR(offsets[i].Length(), 1.0f, 1e-3f) << "full strength without fade-out";
    // A turn straight back through the centre gives an angle of 0 here. The extra 0.1 degree
    // allows for rounding.
    EXPECT_LE(Vector3::Angle(offsets[i + 1], -offsets[i]), 30.0f + 0.1f);
  }
}

TEST_F(ShakeTest, FadeOutShrinksTheReachToNothing) {
  SceneObject& object = MakeObject();
  const std::vector<Vector3> offsets = SampleWaypoints(tweens, object, Vector3::One(), 90.0f, true);
  // The reach falls in a straight line over the 11 segments: after one segment 10/11 is left,
  // after ten 1/11, and after eleven nothing.
  EXPECT_NEAR(offsets[0].Length(), 10.0f / 11.0f, 1e-3f);
  EXPECT_NEAR(offsets[9].Length(), 1.0f / 11.0f, 1e-3f);
  EXPECT_EQ(offsets[10], Vector3::Zero());
}

TEST_F(ShakeTest, SnappingKeepsWholeUnitOffsets) {
  // Starting at 0.5 tells snapped offsets from snapped positions: whole offsets keep x on halves,
  // while whole positions would make the offsets fractional.
  SceneObject& object = MakeObject({0.5f, 0.0f, 0.0f});
  for (const Vector3& offset : SampleWaypoints(tweens, object, {3.0f, 3.0f, 3.0f}, 90.0f, false, true)) {
    EXPECT_EQ(offset.x, std::round(offset.x));
    EXPECT_EQ(offset.y, std::round(offset.y));
    EXPECT_EQ(offset.z, std::round(offset.z));
  }
}

TEST_F(ShakeTest, SameSeedSameShakeOtherSeedOtherShake) {
  const auto shakeWithSeed = [this](std::uint64_t seed) {
    // Each call gets its own generator, manager and object, so that nothing but the seed can make
    // two runs differ. The generator is declared first and so outlives the manager built on it.
    Random seeded(seed);
    TweenManager manager(seeded);
    return SampleWaypoints(manager, MakeObject(), {1.0f, 1.0f, 1.0f}, 90.0f, true);
  };
  EXPECT_EQ(shakeWithSeed(5), shakeWithSeed(5));
  EXPECT_NE(shakeWithSeed(5), shakeWithSeed(6));
}

// A camera shake that lasts as long as a buff: every loop replays the path
// at full reach about the same centre, and a kill leaves the object where
// it is, for its owner to put back.
TEST_F(ShakeTest, AnEndlessShakeWithoutFadeOutRepeatsAtFullReachUntilKilled) {
  const Vector3 centre{0.0f, 0.0f, 2.0f};
  SceneObject& object = MakeObject(centre);
  const TweenHandle shake =
      tweens.ShakePosition(object, 1.1f, {0.1f, 0.1f, 0.1f}, 10, 90.0f, false, false).SetLoops(-1, LoopType::Restart);
  std::vector<Vector3> offsets;
  // 33 frames of 0.1 s are three loops of 1.1 s, with 11 samples in each.
  for (int i = 0; i < 33; ++i) {
    Advance(0.1f);
    offsets.push_back(object.GetTransform().LocalPosition() - centre);
  }
  // Adding 22 to an index gives the same turn two loops later. The eleventh sample of a loop is
  // left out because it lies at the centre, not at full reach.
  for (std::size_t turn = 0; turn < 10; ++turn) {
    EXPECT_NEAR(offsets[turn].Length(), 0.1f, 1e-4f) << "turn " << turn;
    EXPECT_TRUE(ApproximatelyEqual(offsets[turn + 22], offsets[turn], 1e-4f)) << "turn " << turn << " of loop 3";
  }
  EXPECT_TRUE(shake.IsActive());
  // Half a segment further, so the kill comes between two waypoints.
  Advance(0.05f);
  const Vector3 killedAt = object.GetTransform().LocalPosition();
  shake.Kill();
  Advance(0.1f);
  EXPECT_FALSE(shake.IsActive());
  EXPECT_EQ(object.GetTransform().LocalPosition(), killedAt);
}

TEST_F(ShakeTest, CentresOnWhereTheObjectIsWhenTheDelayRunsOut) {
  SceneObject& object = MakeObject();
  tweens.ShakePosition(object, 1.0f, Vector3::One()).SetDelay(0.5f);
  Advance(0.25f);
  // Moved while the delay still runs, so a centre taken at creation would be the origin and not x
  // = 5.
  object.GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
  Advance(0.25f, 3);
  // Three more frames put the shake 0.5 s in. Up to 1 on each axis allows a distance of sqrt(3),
  // about 1.73, far less than the 5 units back to the origin.
  EXPECT_LE(Vector3::Distance(object.GetTransform().LocalPosition(), {5.0f, 0.0f, 0.0f}), std::sqrt(3.0f));
  Advance(0.25f, 4);
  EXPECT_EQ(object.GetTransform().LocalPosition(), (Vector3{5.0f, 0.0f, 0.0f}));
}

TEST_F(TweenTest, IntTweenRoundsToNearestAndEndsOnTheTarget) {
  std::vector<int> values;
  tweens.Int(nullptr, 0, 10, 1.0f, [&values](int value) { values.push_back(value); }).SetEase(Ease::Linear);
  // Steps of 1.25 also produce the halves 2.5 and 7.5, which go up to 3 and 8. Eight frames give
  // eight calls, so none is made for the starting 0.
  Advance(0.125f, 8);
  EXPECT_EQ(values, (std::vector<int>{1, 3, 4, 5, 6, 8, 9, 10})) << "1.25 -> 1, 3.75 -> 4, 6.25 -> 6";
}

TEST_F(TweenTest, FloatToReadsItsStartWhenItStarts) {
  float level = 2.0f;
  tweens
      .FloatTo(
          nullptr, [&level] { return level; }, [&level](float value) { level = value; }, 10.0f, 1.0f)
      .SetDelay(0.5f)
      .SetEase(Ease::Linear);
  Advance(0.25f);
  level = 6.0f;  // changed during the delay
  Advance(0.25f);
  EXPECT_EQ(level, 6.0f) << "the delay just ran out; nothing moved yet";
  Advance(0.5f);
  // Halfway from 6 to 10 is 8. A start read at creation would give halfway from 2 to 10, which is
  // 6.
  EXPECT_NEAR(level, 8.0f, 1e-5f);
  Advance(0.5f);
  EXPECT_EQ(level, 10.0f);
}

}  // namespace
}  // namespace engine::testing
