#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const Vector3 kThere{10, 0, 0};

// Placement written by game code reaches the world at the next step, however
// it was written and whatever the move leaves unchanged.
class PlacementSyncTest : public PhysicsTest {
 protected:
  // A long, thin trigger lying along its own x axis.
  SceneObject& MakeBlade(const Quaternion& rotation) {
    SceneObject& blade = MakeZone("Blade", {0, 0.25f, 0}, {4, 0.5f, 0.5f});
    blade.GetTransform().SetRotation(rotation);
    return blade;
  }
  // A piece resting on the ground: it looks for no pairs of its own.
  SceneObject& MakeRestingPiece(const Vector3& groundPoint) {
    SceneObject& piece = MakePiece("Piece", groundPoint + Vector3(0, 0.15f, 0));
    RunFrames(30);
    EXPECT_TRUE(piece.GetComponent<RigidBody>()->IsSleeping());
    return piece;
  }
  std::vector<std::string> FoundAt(const Vector3& point) {
    std::vector<Collider*> found;
    Physics().OverlapSphere(point, 0.1f, kAllLayers, found);
    std::vector<std::string> names;
    for (const Collider* collider : found) names.push_back(collider->Object().Name());
    return names;
  }
};

class TurningBladeTest : public PlacementSyncTest, public ::testing::WithParamInterface<int> {
 protected:
  // Far-off blades turned along with the one that matters, so the changed
  // volumes outnumber the pieces at rest or not.
  void Turn(SceneObject& blade, const Quaternion& rotation) {
    blade.GetTransform().SetRotation(rotation);
    for (SceneObject* other : others_) other->GetTransform().SetRotation(rotation);
    RunFrames(1);
  }
  void MakeOthers() {
    for (int i = 0; i < GetParam(); ++i) {
      others_.push_back(&MakeBox("Other", {20.0f + 5.0f * static_cast<float>(i), 0.25f, 0}, {4, 0.5f, 0.5f}, true));
    }
  }
  std::vector<SceneObject*> others_;
};

// Turned +30 and -30 degrees about the vertical the blade has the same
// bounds but covers other ground: only the shape tells the piece is out.
TEST_P(TurningBladeTest, AgainstARestingPieceIsExactEvenWithinTheSameBounds) {
  const Quaternion left = Quaternion::AngleAxis(30, Vector3::Up());
  const Quaternion right = Quaternion::AngleAxis(-30, Vector3::Up());
  SceneObject& blade = MakeBlade(left);
  MakeOthers();
  MakeRestingPiece(left * Vector3(1.5f, 0, 0));
  EXPECT_THAT(TakeJournal(), ElementsAre("Blade:Enter:Piece"));

  Turn(blade, right);
  EXPECT_THAT(TakeJournal(), ElementsAre("Blade:Leave:Piece"));
  Turn(blade, Quaternion::AngleAxis(90, Vector3::Up()));
  EXPECT_THAT(TakeJournal(), IsEmpty());
  Turn(blade, left);
  EXPECT_THAT(TakeJournal(), ElementsAre("Blade:Enter:Piece"));
}

INSTANTIATE_TEST_SUITE_P(OthersTurning, TurningBladeTest, ::testing::Values(0, 3));

// A sphere, or an upright capsule turned about the vertical, is where it
// was; tipped over, the capsule is somewhere else.
TEST_F(PlacementSyncTest, TurnsThatLeaveTheShapeAsItWasChangeNoPairButTippingOverDoes) {
  SceneObject& ball = GetScene().CreateObject("Ball");
  ball.GetTransform().SetPosition({0, 0.5f, 0});
  ball.AddComponent<SphereCollider>().SetTrigger(true);
  ball.AddComponent<TriggerLog>(journal);
  SceneObject& post = GetScene().CreateObject("Post");
  post.GetTransform().SetPosition({3, 1, 0});
  auto& capsule = post.AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.25f);
  capsule.SetTrigger(true);
  post.AddComponent<TriggerLog>(journal);
  MakeRestingPiece({0, 0, 0}).SetName("BallPiece");
  MakeRestingPiece({3, 0, 0}).SetName("PostPiece");
  TakeJournal();

  ball.GetTransform().SetEulerAngles({40, 70, 10});
  post.GetTransform().SetRotation(Quaternion::AngleAxis(70, Vector3::Up()));
  RunFrames(2);
  EXPECT_THAT(TakeJournal(), IsEmpty());

  post.GetTransform().SetRotation(Quaternion::AngleAxis(90, Vector3::Forward()));
  RunFrames(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("Post:Leave:PostPiece"));
}

// Turns about the up axis are let through untaken only where they leave the
// shape as it was: not off the axis, nor with a move in the same frame.
TEST_F(PlacementSyncTest, ASpinInPlaceIsTakenWheneverItMovesTheShape) {
  const auto post = [this](const char* name, const Vector3& at, const Vector3& centre) -> SceneObject& {
    SceneObject& object = GetScene().CreateObject(name);
    object.GetTransform().SetPosition(at);
    auto& capsule = object.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.25f);
    capsule.SetCenter(centre);
    capsule.SetTrigger(true);
    return object;
  };
  SceneObject& offAxis = post("OffAxis", {0, 1, 0}, {1, 0, 0});
  SceneObject& moved = post("Moved", {0, 1, 10}, {0, 0, 0});
  RunFrames(1);
  ASSERT_THAT(FoundAt({1, 1, 0}), ElementsAre("OffAxis"));

  offAxis.GetTransform().SetRotation(Quaternion::AngleAxis(90, Vector3::Up()));
  moved.GetTransform().SetRotation(Quaternion::AngleAxis(90, Vector3::Up()));
  moved.GetTransform().SetPosition({5, 1, 10});
  RunFrames(1);
  EXPECT_THAT(FoundAt({1, 1, 0}), IsEmpty());
  EXPECT_THAT(FoundAt({0, 1, -1}), ElementsAre("OffAxis"));
  EXPECT_THAT(FoundAt({0, 1, 10}), IsEmpty());
  EXPECT_THAT(FoundAt({5, 1, 10}), ElementsAre("Moved"));
}

// Scaling does not place a body, so only the scene's list tells of it.
TEST_F(PlacementSyncTest, ASleepingPieceScaledByGameCodeIsFoundAtItsNewSize) {
  SceneObject& piece = MakeRestingPiece(Vector3::Zero());
  piece.GetTransform().SetLocalScale({4, 4, 4});
  RunFrames(1);
  EXPECT_THAT(FoundAt({0.5f, 0.15f, 0}), ElementsAre("Piece"));
}

struct Relocation {
  const char* name;
  // Given the collider "Moved" at the origin, carries it there.
  std::function<void(Scene&, SceneObject& moved)> move;
};
void PrintTo(const Relocation& value, std::ostream* out) { *out << value.name; }

class RelocationTest : public PlacementSyncTest, public ::testing::WithParamInterface<Relocation> {};

TEST_P(RelocationTest, AMovedColliderIsFoundWhereItWentAndNotWhereItWas) {
  SceneObject& grandparent = GetScene().CreateObject("Grandparent");
  SceneObject& parent = GetScene().CreateObject("Parent", &grandparent);
  MakeBox("Moved", Vector3::Zero(), Vector3::One(), true).SetParent(&parent);
  RunFrames(1);
  GetParam().move(GetScene(), *GetScene().FindByPath("Grandparent/Parent/Moved"));
  RunFrames(1);
  EXPECT_THAT(FoundAt({10, 0, 0}), ElementsAre("Moved"));
  EXPECT_THAT(FoundAt(Vector3::Zero()), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RelocationTest,
    ::testing::Values(
        Relocation{"ItsOwnObject", [](Scene&, SceneObject& moved) { moved.GetTransform().SetPosition(kThere); }},
        Relocation{"ItsParent", [](Scene&, SceneObject& moved) { moved.Parent()->GetTransform().SetPosition(kThere); }},
        Relocation{"ItsGrandparent",
                   [](Scene&, SceneObject& moved) { moved.Parent()->Parent()->GetTransform().SetPosition(kThere); }},
        Relocation{"ANewParentStandingThere",
                   [](Scene& scene, SceneObject& moved) {
                     SceneObject& host = scene.CreateObject("Host");
                     host.GetTransform().SetPosition(kThere);
                     moved.SetParent(&host, false);
                   }},
        Relocation{"ANewParentMovedThereAfterwards",
                   [](Scene& scene, SceneObject& moved) {
                     SceneObject& host = scene.CreateObject("Host");
                     moved.SetParent(&host, false);
                     host.GetTransform().SetPosition(kThere);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A static trigger given a moving parent rides on it from then on, so it
// meets the static zones it is carried into.
TEST_F(PlacementSyncTest, AColliderGivenAMovingParentRidesIt) {
  MakeZone("Zone", kThere);
  SceneObject& carrier = GetScene().CreateObject("Carrier");
  carrier.AddComponent<RigidBody>().SetKinematic(true);
  SceneObject& rider = MakeZone("Rider", Vector3::Zero());
  RunFrames(1);
  rider.SetParent(&carrier);
  RunFrames(1);
  carrier.GetTransform().SetPosition(kThere);
  RunFrames(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("Zone:Enter:Rider", "Rider:Enter:Zone"));
}

}  // namespace
}  // namespace engine::testing
