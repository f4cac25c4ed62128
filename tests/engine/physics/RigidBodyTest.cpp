/*
 * Checks how rigid bodies fly, collide, come to rest, sleep and wake. The tests give an object a
 * collider and a body, push it by impulse, velocity or transform, run frames, and read back its
 * position, velocity and sleep state. RunFrames steps 1/30 s at a time, so n * 30 frames stand for
 * n seconds. Resting heights are the top of the support plus the half height of the shape. The
 * last test runs a whole scene twice and compares the two traces bit by bit.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::testing {
namespace {

class RigidBodyTest : public PhysicsTest {};

// A thrown piece of each shape, and the height its centre rests at.
struct ThrownPiece {
  const char* name;
  float restHeight;
  void (*addShape)(SceneObject&);
};
void PrintTo(const ThrownPiece& value, std::ostream* out) { *out << value.name; }

class ThrownPieceTest : public RigidBodyTest, public ::testing::WithParamInterface<ThrownPiece> {};

TEST_P(ThrownPieceTest, BouncesTumblesAndSettlesOnTheGroundWithoutSinking) {
  const ThrownPiece& piece = GetParam();
  SceneObject& object = GetScene().CreateObject(piece.name);
  object.GetTransform().SetPosition({0, 1, 0});
  object.GetTransform().SetRotation(Quaternion::Euler(25, 40, 10));
  piece.addShape(object);
  auto& body = object.AddComponent<RigidBody>();
  body.AddImpulse({2.5f, 3, 1});
  body.AddTorqueImpulse({0.02f, 0.01f, -0.03f});
  EXPECT_GT(body.AngularVelocity().Length(), 0.1f);

  float lowest = 1;
  // The impulse first sends the piece up from y = 1, so a rise counts as a bounce only after the
  // piece has been below 0.5. Asking for more than 0.001 a frame keeps slight jitter from
  // counting.
  bool rose = false;  // after first coming down
  float previousHeight = 1;
  bool fell = false;
  for (int frame = 0; frame < 6 * 30; ++frame) {
    RunFrames(1);
    const float height = object.GetTransform().Position().y;
    lowest = std::min(lowest, height);
    if (height < 0.5f) fell = true;
    if (fell && height > previousHeight + 0.001f) rose = true;
    previousHeight = height;
  }
  EXPECT_TRUE(rose) << "no bounce";
  EXPECT_GT(lowest, piece.restHeight - 0.02f) << "sank into the ground";
  EXPECT_NEAR(object.GetTransform().Position().y, piece.restHeight, 0.01f);
  // The height is within 0.01 of rest by now, so this distance is in effect the horizontal one.
  EXPECT_GT(Vector3::Distance(object.GetTransform().Position(), Vector3(0, piece.restHeight, 0)), 0.5f) << "no slide";
  EXPECT_TRUE(body.IsSleeping());
  // Exactly zero: falling asleep must clear the velocity, not leave a small remainder.
  EXPECT_EQ(body.Velocity(), Vector3::Zero());

  // Asleep means still: nothing drifts.
  const Vector3 rest = object.GetTransform().Position();
  RunFrames(30);
  EXPECT_EQ(object.GetTransform().Position(), rest);
}

// The box rests at half its 0.3 side and the sphere at its radius. The capsule has to end up lying
// down, at its radius of 0.1; standing on end it would rest at 0.25, half its height.
INSTANTIATE_TEST_SUITE_P(Shapes, ThrownPieceTest,
                         ::testing::Values(ThrownPiece{"Box", 0.15f,
                                                       [](SceneObject& o) {
                                                         o.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
                                                       }},
                                           ThrownPiece{"Sphere", 0.15f,
                                                       [](SceneObject& o) {
                                                         o.AddComponent<SphereCollider>().SetRadius(0.15f);
                                                       }},
                                           ThrownPiece{"Capsule", 0.1f,
                                                       [](SceneObject& o) {
                                                         auto& capsule = o.AddComponent<CapsuleCollider>();
                                                         capsule.SetRadius(0.1f);
                                                         capsule.SetHeight(0.5f);
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The limit must hold as soon as the impulse is applied, before a frame runs, and again after each
// frame, since contacts change the spin too. Only the length is held: 7 is the default limit for
// the whole vector, not for one axis.
TEST_F(RigidBodyTest, AHardTwistIsHeldToTheSpinLimitSoThePieceDoesNotLeap) {
  SceneObject& object = GetScene().CreateObject("Piece");
  object.GetTransform().SetPosition({0, 0.8f, 0});
  object.AddComponent<BoxCollider>().SetSize({0.25f, 0.25f, 0.25f});
  auto& body = object.AddComponent<RigidBody>();
  body.AddImpulse({1.5f, 3, 0});
  body.AddTorqueImpulse({3, -4, 2});  // hundreds of turns a second for a piece this small
  EXPECT_NEAR(body.AngularVelocity().Length(), 7.0f, 1e-4f);
  float highest = 0;
  for (int frame = 0; frame < 3 * 30; ++frame) {
    RunFrames(1);
    highest = std::max(highest, object.GetTransform().Position().y);
    EXPECT_LE(body.AngularVelocity().Length(), 7.0f + 1e-4f);
  }
  // From 0.8 the throw peaks near 1.26, so 1.5 leaves about 0.24 for lift that contact gains from
  // the spin.
  EXPECT_LT(highest, 1.5f) << "the throw alone lifts it about 0.46";
  // A lowered limit applies to later writes: 5 about the vertical is read back as 1.
  body.SetMaxAngularVelocity(1);
  body.SetAngularVelocity({0, 5, 0});
  EXPECT_NEAR(body.AngularVelocity().y, 1.0f, 1e-5f);
}

// A 0.2 thick floor with its top at y = 0 and no ground below it.
class BoxFloorTest : public RigidBodyTest, public ::testing::WithParamInterface<float> {
 protected:
  void SetUp() override {
    // Without the ground, a ball that got through the floor would keep falling. The fixture's
    // ground is also at y = 0 and would hide the failure by catching it there.
    Physics().SetGround(std::nullopt);
    MakeBox("Floor", {0, -0.1f, 0}, {10, 0.2f, 10}, false);
  }
};

// At 60 units a second one frame covers 2 units, ten times the floor's thickness, and even 20
// covers 0.67, so looking only at where the ball stands at the end of a frame could miss the
// floor. The case of 0 is a plain drop: 2.85 of fall gives about 7.5, and 0.3 of that is well over
// the 0.5 that counts as going up.
TEST_P(BoxFloorTest, BodyBouncesOffAndRestsOnTopWithoutTunnelling) {
  SceneObject& ball = GetScene().CreateObject("Ball");
  ball.GetTransform().SetPosition({0, 3, 0});
  ball.AddComponent<SphereCollider>().SetRadius(0.15f);
  auto& body = ball.AddComponent<RigidBody>();
  body.SetBounciness(0.3f);
  body.SetVelocity({0, -GetParam(), 0});
  bool goingUp = false;
  float lowest = 3;
  // Twelve seconds leave the fastest ball time to settle: leaving the floor at about 18, it stays
  // up some 3.7 s on its first bounce.
  for (int frame = 0; frame < 12 * 30; ++frame) {
    RunFrames(1);
    lowest = std::min(lowest, ball.GetTransform().Position().y);
    goingUp = goingUp || body.Velocity().y > 0.5f;
  }
  EXPECT_TRUE(goingUp);
  // The radius is 0.15, so the ball may be seen at most 0.02 deep in the floor.
  EXPECT_GT(lowest, 0.13f);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.15f, 0.01f);
  EXPECT_TRUE(body.IsSleeping());
}

INSTANTIATE_TEST_SUITE_P(ImpactSpeeds, BoxFloorTest, ::testing::Values(0.0f, 20.0f, 60.0f));

// Gravity and the body's own velocity must both be without effect: ten frames at 3 units a second
// would otherwise carry it 1 unit. The positions are compared exactly, so not even a rounding
// error may be written back to the transform.
TEST_F(RigidBodyTest, KinematicBodyIsLeftWhereItsTransformPutsIt) {
  SceneObject& platform = MakeBox("Platform", {0, 2, 0}, {2, 0.2f, 2}, false);
  auto& body = platform.AddComponent<RigidBody>();
  body.SetKinematic(true);
  body.SetVelocity({3, 0, 0});
  RunFrames(10);
  EXPECT_EQ(platform.GetTransform().Position(), Vector3(0, 2, 0));
  platform.GetTransform().SetPosition({1, 2, 0});
  RunFrames(3);
  EXPECT_EQ(platform.GetTransform().Position(), Vector3(1, 2, 0));
}

TEST_F(RigidBodyTest, SleepingBodyWakesWhenItsSupportGoesOrMoves) {
  Physics().SetGround(std::nullopt);
  SceneObject& shelf = MakeBox("Shelf", {0, 1, 0}, {2, 0.2f, 2}, false);
  auto& lift = shelf.AddComponent<RigidBody>();
  lift.SetKinematic(true);
  SceneObject& piece = MakePiece("Piece", {0, 1.3f, 0});
  RunFrames(60);
  ASSERT_TRUE(piece.GetComponent<RigidBody>()->IsSleeping());
  const float resting = piece.GetTransform().Position().y;
  EXPECT_NEAR(resting, 1.25f, 0.01f);

  // Lowered by its transform: the piece follows it down.
  shelf.GetTransform().SetPosition({0, 0.5f, 0});
  RunFrames(30);
  EXPECT_NEAR(piece.GetTransform().Position().y, 0.75f, 0.01f);

  shelf.SetActive(false);
  RunFrames(10);
  EXPECT_FALSE(piece.GetComponent<RigidBody>()->IsSleeping());
  EXPECT_LT(piece.GetTransform().Position().y, 0.5f);
}

TEST_F(RigidBodyTest, TurningATriggerBodyKinematicLeavesSleepersBeside) {
  // Only solid colliders hold things up: a trigger's body turning kinematic
  // or free takes no support away.
  SceneObject& piece = MakePiece("Piece", {0, 0.15f, 0});
  // Spans y from -0.2 to 0.8 and so encloses the piece, where a solid box would count as touching
  // it.
  SceneObject& sensor = MakeBox("Sensor", {0, 0.3f, 0}, {1, 1, 1}, true);
  auto& sensorBody = sensor.AddComponent<RigidBody>();
  // Keeps the sensor hanging around the piece while the piece falls asleep.
  sensorBody.SetUseGravity(false);
  RunFrames(30);
  ASSERT_TRUE(piece.GetComponent<RigidBody>()->IsSleeping());
  sensorBody.SetKinematic(true);
  RunFrames(1);
  EXPECT_TRUE(piece.GetComponent<RigidBody>()->IsSleeping());
}

// A collider without a body stays exactly where it is. With one it falls 1.75 in about 0.6 s and
// rests at 0.25, half its side.
TEST_F(RigidBodyTest, BodyAddedAtRunTimeStartsFalling) {
  SceneObject& crate = MakeBox("Crate", {0, 2, 0}, {0.5f, 0.5f, 0.5f}, false);
  RunFrames(5);
  EXPECT_EQ(crate.GetTransform().Position().y, 2.0f);
  crate.AddComponent<RigidBody>();
  RunFrames(60);
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.25f, 0.01f);
}

// Thirty frames at 1 unit a second make 1.0, as drag is 0 by default. Setting a zero velocity must
// stop the body for good, with no drift at all.
TEST_F(RigidBodyTest, WithoutGravityVelocityIsKeptAndZeroStops) {
  SceneObject& drifter = MakePiece("Drifter", {0, 5, 0});
  auto& body = drifter.GetComponent<RigidBody>()[0];
  body.SetUseGravity(false);
  body.SetVelocity({1, 0, 0});
  RunFrames(30);
  EXPECT_NEAR(drifter.GetTransform().Position().x, 1.0f, 1e-3f);
  EXPECT_EQ(drifter.GetTransform().Position().y, 5.0f);
  body.SetVelocity(Vector3::Zero());
  const Vector3 stopped = drifter.GetTransform().Position();
  RunFrames(10);
  EXPECT_EQ(drifter.GetTransform().Position(), stopped);
}

// One frame has to do it all: take the written position, wake the body and let it begin to fall.
// So x is exactly 4 while y is already below 3.
TEST_F(RigidBodyTest, TeleportIsTakenAndWakesTheBody) {
  SceneObject& piece = MakePiece("Piece", {0, 0.5f, 0});
  RunFrames(90);
  ASSERT_TRUE(piece.GetComponent<RigidBody>()->IsSleeping());
  piece.GetTransform().SetPosition({4, 3, 0});
  RunFrames(1);
  EXPECT_FALSE(piece.GetComponent<RigidBody>()->IsSleeping());
  EXPECT_EQ(piece.GetTransform().Position().x, 4.0f);
  EXPECT_LT(piece.GetTransform().Position().y, 3.0f);
}

// Frame times the step may be handed: nothing, backwards, broken or a long
// hitch. None may fling, sink or break a piece falling onto a thin floor.
struct OddFrame {
  const char* name;
  float deltaTime;
};
void PrintTo(const OddFrame& value, std::ostream* out) { *out << value.name; }

class OddFrameTest : public RigidBodyTest, public ::testing::WithParamInterface<OddFrame> {};

// The floor's top is at 0.1, so the piece rests at 0.25. It is still above 0.55 when the odd frame
// comes; taken at face value, 5 s of falling would be over 100 units, and there is no ground to
// catch it. The normal frames afterwards show that no bad velocity was left behind.
TEST_P(OddFrameTest, PieceStaysSoundAndStillLandsOnAThinFloor) {
  Physics().SetGround(std::nullopt);
  MakeBox("Floor", {0, 0, 0}, {4, 0.2f, 4}, false);
  SceneObject& piece = MakePiece("Piece", {0, 0.6f, 0});
  RunFrames(2);
  engine.RunFrame(GetParam().deltaTime);
  const Vector3 after = piece.GetTransform().Position();
  // A NaN or an infinity in one component carries over into the squared length, so one check
  // covers x, y and z.
  EXPECT_TRUE(std::isfinite(after.SqrLength()));
  EXPECT_GT(after.y, 0.2f);
  RunFrames(60);
  EXPECT_NEAR(piece.GetTransform().Position().y, 0.25f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, OddFrameTest,
                         ::testing::Values(OddFrame{"Zero", 0.0f}, OddFrame{"Negative", -0.5f},
                                           OddFrame{"NotANumber", std::numeric_limits<float>::quiet_NaN()},
                                           OddFrame{"Infinite", std::numeric_limits<float>::infinity()},
                                           OddFrame{"Huge", 1e30f}, OddFrame{"LongHitch", 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidBodyTest, NonFiniteWritesAreIgnoredAndHugeSpeedsStayFinite) {
  SceneObject& piece = MakePiece("Piece", {0, 1, 0});
  auto& body = *piece.GetComponent<RigidBody>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  body.SetVelocity({nan, 0, 0});
  body.SetAngularVelocity({0, infinity, 0});
  body.AddImpulse({0, nan, 0});
  body.AddTorqueImpulse({infinity, 0, 0});
  body.SetMass(nan);
  body.SetDrag(nan);
  body.SetAngularDrag(infinity);
  body.SetBounciness(nan);
  body.SetFriction(-infinity);
  // Read before a frame has run, so gravity has not yet changed the velocity. The other values are
  // the defaults, which the ignored writes must leave alone.
  EXPECT_EQ(body.Velocity(), Vector3::Zero());
  EXPECT_EQ(body.Mass(), 1.0f);
  EXPECT_EQ(body.Drag(), 0.0f);
  EXPECT_EQ(body.AngularDrag(), 0.05f);
  EXPECT_EQ(body.Bounciness(), 0.25f);
  EXPECT_EQ(body.Friction(), 0.6f);
  EXPECT_EQ(body.AngularVelocity(), Vector3::Zero());
  RunFrames(60);
  EXPECT_NEAR(piece.GetTransform().Position().y, 0.15f, 0.01f);

  // Finite, though close to the largest float of about 3.4e38, so these writes are not ignored
  // like those above. Squaring anything over about 1.8e19 overflows, so the finite squared lengths
  // below require the speed to be held far lower.
  body.SetVelocity({0, -3e38f, 3e38f});
  body.SetAngularVelocity({3e38f, 0, 0});
  RunFrames(3);
  const Vector3 position = piece.GetTransform().Position();
  EXPECT_TRUE(std::isfinite(position.SqrLength()) && std::isfinite(body.Velocity().SqrLength()));
  EXPECT_TRUE(std::isfinite(piece.GetTransform().Rotation().w));
  EXPECT_GE(position.y, 0.0f);
}

// Pieces thrown over a box floor and a kinematic ramp, in a fresh engine.
std::vector<float> RunThrowingScene() {
  // Made anew for each run, so that nothing carries over, the state of the random numbers
  // included.
  Engine engine;
  engine.GetLog().SetEchoToStandardError(false);
  Scene& scene = engine.GetScene();
  SceneObject& ramp = scene.CreateObject("Ramp");
  ramp.GetTransform().SetPosition({2, 0.2f, 0});
  ramp.GetTransform().SetEulerAngles({0, 0, 20});
  ramp.AddComponent<BoxCollider>().SetSize({3, 0.2f, 3});
  ramp.AddComponent<RigidBody>().SetKinematic(true);
  std::vector<SceneObject*> pieces;
  for (int i = 0; i < 6; ++i) {
    SceneObject& piece = scene.CreateObject("Piece");
    // At 0.3 apart, half a box of 0.15 and a sphere of 0.12 leave a gap of 0.03: the pieces start
    // without touching.
    piece.GetTransform().SetPosition({0.3f * static_cast<float>(i), 1.5f, 0});
    if (i % 2 == 0) {
      piece.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
    } else {
      piece.AddComponent<SphereCollider>().SetRadius(0.12f);
    }
    auto& body = piece.AddComponent<RigidBody>();
    // Elements in braces are evaluated from left to right, so x gets the first random number and z
    // the second. Plain function arguments would not fix that order.
    body.AddImpulse({engine.GetRandom().Range(-2.0f, 2.0f), 2, engine.GetRandom().Range(-2.0f, 2.0f)});
    body.AddTorqueImpulse({0.01f * static_cast<float>(i), 0.02f, -0.01f});
    pieces.push_back(&piece);
  }
  std::vector<float> trace;
  for (int frame = 0; frame < 90; ++frame) {
    // The ramp rises 0.005 a frame, 0.445 by the last one, so contact with a moving support is
    // part of what must repeat.
    ramp.GetTransform().SetPosition({2, 0.2f + 0.005f * static_cast<float>(frame), 0});
    engine.RunFrame(1.0f / 30.0f);
    for (const SceneObject* piece : pieces) {
      const Vector3 p = piece->GetTransform().Position();
      const Quaternion q = piece->GetTransform().Rotation();
      trace.insert(trace.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
  }
  return trace;
}

TEST(RigidBodyDeterminismTest, TwoIdenticalRunsAgreeToTheBit) {
  const std::vector<float> first = RunThrowingScene();
  const std::vector<float> second = RunThrowingScene();
  // Checked first, so that the comparison below cannot read past the end of a shorter trace.
  ASSERT_EQ(first.size(), second.size());
  // Stricter than comparing floats: 0.0 and -0.0 are equal as numbers but differ in their bytes.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace engine::testing
