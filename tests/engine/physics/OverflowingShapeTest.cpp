#include <functional>
#include <limits>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Finite.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::testing {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A trigger that holds the walker at the origin while it is placed the
// ordinary way, and whose world shape goes past what floats hold (infinite,
// or NaN where an infinite extent met a zero) when placed the other way.
struct Overflow {
  const char* name;
  std::function<void(SceneObject&)> addCollider;
  Vector3 position;  // overflowing; the ordinary placement is at the origin
  Vector3 scale;     // overflowing; the ordinary one is 1
};
void PrintTo(const Overflow& value, std::ostream* out) { *out << value.name; }

class OverflowingShapeTest : public PhysicsTest, public ::testing::WithParamInterface<Overflow> {
 protected:
  std::vector<std::string> FoundEverywhere() {
    std::vector<Collider*> found;
    Physics().OverlapSphere(Vector3::Zero(), kInfinity, kAllLayers, found);
    std::vector<std::string> names;
    for (const Collider* collider : found) names.push_back(collider->Object().Name());
    return names;
  }
};

// The physics ignores a shape beyond what floats hold, as it ignores other
// values that are not finite: the collider leaves every overlap, no query
// finds it, and scaled back (a tween may do either) it is there again.
TEST_P(OverflowingShapeTest, TakesNoPartUntilItFitsAgain) {
  SceneObject& zone = GetScene().CreateObject("Zone");
  GetParam().addCollider(zone);
  zone.GetComponent<Collider>()->SetTrigger(true);
  MakeWalker("Walker", Vector3::Zero());
  RunFrames(1);
  ASSERT_EQ(TakeJournal(), (std::vector<std::string>{"Walker:Enter:Zone"}));

  zone.GetTransform().SetPosition(GetParam().position);
  zone.GetTransform().SetLocalScale(GetParam().scale);
  ASSERT_FALSE(IsFinite(zone.GetComponent<Collider>()->WorldBounds()));
  RunFrames(2);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Walker:Leave:Zone"}));
  EXPECT_EQ(FoundEverywhere(), std::vector<std::string>{"Walker"});

  zone.GetTransform().SetPosition(Vector3::Zero());
  zone.GetTransform().SetLocalScale(Vector3::One());
  RunFrames(1);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Walker:Enter:Zone"}));
  EXPECT_EQ(FoundEverywhere(), (std::vector<std::string>{"Zone", "Walker"}));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OverflowingShapeTest,
    ::testing::Values(Overflow{"BoxWhoseScaleTimesSizeOverflows",
                               [](SceneObject& object) {
                                 object.AddComponent<BoxCollider>().SetSize({1e30f, 1, 1});
                               },
                               Vector3::Zero(),
                               {1e30f, 1, 1}},
                      Overflow{"SphereWhoseScaledRadiusOverflows",
                               [](SceneObject& object) { object.AddComponent<SphereCollider>().SetRadius(1e30f); },
                               Vector3::Zero(),
                               {1, 1e30f, 1}},
                      Overflow{"CapsuleStretchedPastFloats",
                               [](SceneObject& object) { object.AddComponent<CapsuleCollider>().SetHeight(1e18f); },
                               Vector3::Zero(),
                               {1, 1e30f, 1}},
                      Overflow{"BoxReachingPastTheLastFloat",
                               [](SceneObject& object) {
                                 object.AddComponent<BoxCollider>().SetSize({1e38f, 1, 1});
                               },
                               {3.4e38f, 0, 0},
                               Vector3::One()}),
    [](const auto& info) { return std::string(info.param.name); });

// Its body waits where it is, and falls once its shape fits again.
TEST_F(PhysicsTest, ABodyOnAShapeBeyondFloatsStaysWhereItWas) {
  MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10}, false);
  SceneObject& piece = MakePiece("Piece", {0, 5, 0});
  piece.GetComponent<BoxCollider>()->SetSize({1e30f, 1e30f, 1});
  piece.GetTransform().SetLocalScale({1e30f, 1e30f, 1});
  RunFrames(10);
  EXPECT_EQ(piece.GetTransform().Position(), Vector3(0, 5, 0));

  piece.GetComponent<BoxCollider>()->SetSize(Vector3::One());
  piece.GetTransform().SetLocalScale(Vector3::One());
  RunFrames(60);
  EXPECT_NEAR(piece.GetTransform().Position().y, 0.5f, 0.05f) << "rests on the floor";
}

// Its capsule stands on nothing and moves nowhere, rather than being pushed
// out of the ground by an end that floats cannot place.
TEST_F(PhysicsTest, AMoverBeyondWhatFloatsHoldStaysWhereItWas) {
  SceneObject& stretched = GetScene().CreateObject("Stretched");
  CharacterMover& mover = stretched.AddComponent<CharacterMover>();
  stretched.GetTransform().SetLocalScale({1, 3e38f, 1});
  ASSERT_FALSE(IsFinite(mover.WorldBounds()));
  EXPECT_FALSE(mover.IsGrounded());
  EXPECT_FALSE(mover.Move({1, -1, 0}).Any());
  EXPECT_EQ(stretched.GetTransform().Position(), Vector3::Zero());
}

}  // namespace
}  // namespace engine::testing
