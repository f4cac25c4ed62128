/*
 * Drives a CharacterMover through walking, falling, walls, steps, slopes, ceilings and triggers,
 * and checks where its feet end up and which contacts it reports. Some tests attach a Walker,
 * which turns a velocity into Move calls each frame while RunFrames advances the engine; others
 * call Move directly to look at a single displacement. The expected positions follow from a
 * capsule of radius 0.5 and height 2 whose transform sits at its feet, and from 30 frames per
 * second of game time.
 */
#include <optional>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::testing {
namespace {

// The game's walking rule: walk while a direction is held, fall while not
// grounded, and on landing reset the fall speed without moving that frame.
class Walker : public ComponentOf<Walker> {
 public:
  explicit Walker(CharacterMover& mover) : mover_(&mover) {}

  Vector3 walkVelocity;
  // Signed along y, so falling is negative.
  float fallSpeed = 0;
  // Latches once set, so a single airborne frame within a longer run is not missed.
  bool everUngrounded = false;
  // Flags of the last walking move only: falling moves do not touch it, and it keeps its value
  // while standing.
  CollisionFlags lastWalk;

 protected:
  void OnFrame() override {
    const float dt = GetEngine().GetTime().DeltaTime();
    if (walkVelocity != Vector3::Zero()) {
      lastWalk = mover_->Move(walkVelocity * dt);
    }
    // Asked after the walking move, so stepping off an edge starts the fall in the same frame.
    if (!mover_->IsGrounded()) {
      everUngrounded = true;
      fallSpeed -= 9.81f * dt;
      mover_->Move(Vector3(0, fallSpeed, 0) * dt);
    } else if (fallSpeed < 0) {
      // The next fall starts from this speed rather than from zero. A speed of zero or more is
      // left alone.
      fallSpeed = -2;
    }
  }

 private:
  // Not owned; MakeWalkerFor puts both components on the same object.
  CharacterMover* mover_;
};

class CharacterMoverTest : public PhysicsTest {
 protected:
  CharacterMover& MakeCharacter(const Vector3& feet) {
    SceneObject& object = GetScene().CreateObject("Character");
    object.GetTransform().SetPosition(feet);
    return object.AddComponent<CharacterMover>();
  }
  Walker& MakeWalkerFor(CharacterMover& mover) { return mover.Object().AddComponent<Walker>(mover); }
  Vector3 Feet(const CharacterMover& mover) const { return mover.GetTransform().Position(); }
};

// The same walk on the physics ground and on a floor box.
class CharacterFloorTest : public CharacterMoverTest, public ::testing::WithParamInterface<bool> {
 protected:
  void MakeFloor() {
    if (GetParam()) {
      Physics().SetGround(std::nullopt);
      // Centred at -0.5 with height 1, so its top is at y = 0, level with the ground it replaces.
      MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40}, false);
    }
  }
};

TEST_P(CharacterFloorTest, WalkingOnFlatGroundStaysGroundedAtTheSameHeight) {
  MakeFloor();
  CharacterMover& mover = MakeCharacter({0, 0, 0});
  Walker& walker = MakeWalkerFor(mover);
  walker.walkVelocity = {3, 0, 1};
  // Frames run one at a time so that a brief hop or loss of ground fails at the frame where it
  // happens.
  for (int frame = 0; frame < 60; ++frame) {
    RunFrames(1);
    ASSERT_TRUE(mover.IsGrounded()) << "frame " << frame;
    ASSERT_NEAR(Feet(mover).y, 0, 1e-4f) << "frame " << frame;
  }
  EXPECT_FALSE(walker.everUngrounded);
  EXPECT_TRUE(walker.lastWalk.below);
  EXPECT_FALSE(walker.lastWalk.sides);
  // The y value is compared with itself, so only x and z count here: 2 seconds at (3, 0, 1) give 6
  // and 2.
  EXPECT_TRUE(ApproximatelyEqual(Feet(mover), {6, Feet(mover).y, 2}, 1e-3f));
  EXPECT_TRUE(ApproximatelyEqual(mover.Velocity(), {3, 0, 1}, 1e-3f));

  // Standing still does not drift by a bit.
  walker.walkVelocity = Vector3::Zero();
  // One frame passes without walking before the position is recorded; from then on it must stay
  // bit for bit the same.
  RunFrames(1);
  const Vector3 rest = Feet(mover);
  RunFrames(30);
  EXPECT_EQ(Feet(mover), rest);
  EXPECT_TRUE(mover.IsGrounded());
}

INSTANTIATE_TEST_SUITE_P(Floors, CharacterFloorTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FloorBox" : "PhysicsGround"; });

TEST_F(CharacterMoverTest, StopsAtAWallAndSlidesAlongItWhenPushedDiagonally) {
  MakeBox("Wall", {2, 1.5f, 0}, {0.2f, 3, 20}, false);
  CharacterMover& mover = MakeCharacter({0, 0, 0});
  Walker& walker = MakeWalkerFor(mover);
  walker.walkVelocity = Vector3(1, 0, 1).Normalized() * 3;
  RunFrames(60);
  // The wall's face is at x = 1.9 and the capsule's radius 0.5.
  EXPECT_NEAR(Feet(mover).x, 1.4f, 1e-3f);
  // Only the part of the speed that points into the wall may be lost: 3 / sqrt(2) along z for 2
  // seconds is about 4.24.
  EXPECT_NEAR(Feet(mover).z, 60 * kFrameTime * 3 / std::sqrt(2.0f), 1e-3f) << "lost speed along the wall";
  EXPECT_TRUE(walker.lastWalk.sides);
  EXPECT_TRUE(mover.IsGrounded());

  // Straight into the wall nothing moves.
  const Vector3 atWall = Feet(mover);
  const CollisionFlags flags = mover.Move({0.5f, 0, 0});
  EXPECT_TRUE(flags.sides);
  EXPECT_TRUE(ApproximatelyEqual(Feet(mover), atWall, 1e-4f));
}

TEST_F(CharacterMoverTest, RestsStillInACornerItIsPushedInto) {
  MakeBox("WallX", {2, 1.5f, 0}, {0.2f, 3, 20}, false);
  MakeBox("WallZ", {0, 1.5f, 2}, {20, 3, 0.2f}, false);
  CharacterMover& mover = MakeCharacter({0, 0, 0});
  Walker& walker = MakeWalkerFor(mover);
  // Uneven speeds make the capsule meet the two walls at different times. Unhindered it would
  // reach (3, 2) in 30 frames, well past the corner at 1.4.
  walker.walkVelocity = {3, 0, 2};
  RunFrames(30);
  const Vector3 corner = Feet(mover);
  EXPECT_TRUE(ApproximatelyEqual(corner, {1.4f, 0, 1.4f}, 1e-3f)) << ::testing::PrintToString(corner);
  RunFrames(10);
  // Exact equality, so jitter between the two walls would fail even if it were tiny.
  EXPECT_EQ(Feet(mover), corner);
  EXPECT_TRUE(mover.IsGrounded());
}

TEST_F(CharacterMoverTest, FallsOffALedgeAndLands) {
  MakeBox("Platform", {0, 0.5f, 0}, {4, 1, 4}, false);
  CharacterMover& mover = MakeCharacter({0, 1, 0});
  Walker& walker = MakeWalkerFor(mover);
  RunFrames(1);
  EXPECT_TRUE(mover.IsGrounded());
  walker.walkVelocity = {3, 0, 0};
  bool fellOff = false;
  // Stops at the first airborne frame; at 0.1 per frame the edge at x = 2 is reached well within
  // 60.
  for (int frame = 0; frame < 60 && !fellOff; ++frame) {
    RunFrames(1);
    fellOff = !mover.IsGrounded();
  }
  ASSERT_TRUE(fellOff);
  EXPECT_GT(Feet(mover).x, 2) << "left the platform before its edge";
  walker.walkVelocity = Vector3::Zero();
  RunFrames(30);
  EXPECT_TRUE(mover.IsGrounded());
  EXPECT_NEAR(Feet(mover).y, 0, 1e-4f);
  // The value the Walker sets on landing, so the fall has really ended.
  EXPECT_EQ(walker.fallSpeed, -2);
}

TEST_F(CharacterMoverTest, AFloorThatGoesAwayIsNoticed) {
  // Without this the ground would hold the character up after the floor is gone.
  Physics().SetGround(std::nullopt);
  SceneObject& floor = MakeBox("Floor", {0, -0.5f, 0}, {4, 1, 4}, false);
  CharacterMover& mover = MakeCharacter({0, 0, 0});
  RunFrames(1);
  EXPECT_TRUE(mover.IsGrounded());
  floor.SetActive(false);
  // No frame runs in between, so the answer must reflect the floor's state now and not one kept
  // from the last frame.
  EXPECT_FALSE(mover.IsGrounded());
}

TEST_F(CharacterMoverTest, LargeDisplacementsDoNotPassThroughThinWalls) {
  MakeBox("Wall", {2, 1.5f, 0}, {0.05f, 3, 20}, false);
  RunFrames(1);
  // Each distance ends far beyond the wall, so testing only the end position would miss it. The
  // face is at 1.975, which stops the centre at 1.475.
  for (const float distance : {5.0f, 40.0f, 200.0f}) {
    CharacterMover& mover = MakeCharacter({0, 0, 0});
    const CollisionFlags flags = mover.Move({distance, 0, 0});
    EXPECT_TRUE(flags.sides) << distance;
    EXPECT_NEAR(Feet(mover).x, 2 - 0.025f - 0.5f, 1e-3f) << distance;
    GetScene().Destroy(mover.Object());
  }
}

TEST_F(CharacterMoverTest, WalksUpLowLedgesOnlyAndUpGentleSlopesOnly) {
  struct Case {
    const char* name;
    Quaternion tilt;
    float top;  // of the obstacle's near part, above the ground
    bool climbs;
  };
  const Case cases[] = {
      {"step below stepOffset", {}, 0.25f, true},
      {"step above stepOffset", {}, 0.4f, false},
      {"gentle slope", Quaternion::Euler(0, 0, 30), 0, true},
      {"steep slope", Quaternion::Euler(0, 0, 60), 0, false},
  };
  for (const Case& c : cases) {
    SceneObject& obstacle = MakeBox(c.name, {3, c.top - 5, 0}, {10, 10, 4}, false);
    obstacle.GetTransform().SetRotation(c.tilt);
    // Replaces the position given to MakeBox. The offset (5, -5) runs from the box's near top edge
    // to its centre, so that edge stays at (2, top) whatever the tilt: the slopes start at ground
    // level and the steps rise straight up.
    obstacle.GetTransform().SetPosition(c.tilt * Vector3(5, -5, 0) + Vector3(2, c.top, 0));
    CharacterMover& mover = MakeCharacter({0, 0, 0});
    Walker& walker = MakeWalkerFor(mover);
    walker.walkVelocity = {3, 0, 0};
    RunFrames(30);
    // One second at speed 3 reaches x = 3 if nothing blocks the way, while a blocked capsule stops
    // short of 2.5. The height check below rules out passing through the obstacle.
    EXPECT_EQ(Feet(mover).x > 2.5f, c.climbs) << c.name << " at " << ::testing::PrintToString(Feet(mover));
    EXPECT_EQ(Feet(mover).y > 0.1f, c.climbs) << c.name << " at " << ::testing::PrintToString(Feet(mover));
    GetScene().Destroy(mover.Object());
    GetScene().Destroy(obstacle);
    RunFrames(1);
  }
}

TEST_F(CharacterMoverTest, ACeilingStopsAnUpwardMove) {
  MakeBox("Ceiling", {0, 3.5f, 0}, {4, 1, 4}, false);
  CharacterMover& mover = MakeCharacter({0, 0, 0});
  RunFrames(1);
  const CollisionFlags flags = mover.Move({0, 2, 0});
  EXPECT_TRUE(flags.above);
  EXPECT_FALSE(flags.sides);
  // The ceiling's underside is at y = 3 and the capsule is 2 high, so only 1 of the 2 units can be
  // covered.
  EXPECT_NEAR(Feet(mover).y, 1, 1e-3f);
}

TEST_F(CharacterMoverTest, TriggersSeeTheCharacterWalkIn) {
  MakeZone("Zone", {3, 1, 0}, {1, 2, 1});
  CharacterMover& mover = MakeCharacter({0, 0, 0});
  MakeWalkerFor(mover).walkVelocity = {3, 0, 0};
  // At 0.1 per frame the capsule's front is at 1.5 by now, still short of the zone's near face at
  // 2.5. It gets there around frame 20.
  RunFrames(10);
  EXPECT_TRUE(journal.empty());
  RunFrames(20);
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{"Zone:Enter:Character"});
  EXPECT_NEAR(Feet(mover).x, 3, 1e-3f) << "a trigger must not block";
}

}  // namespace
}  // namespace engine::testing
