/*
 * Checks how local and world placement convert into each other through a parent, and how the scene
 * lists watched objects that moved. The fixture gives the parent an offset, a quarter turn and a
 * doubled scale together, so a conversion that skips one of them or applies them in the wrong
 * order gives a visibly different result. The last test uses its own objects and drains the moved
 * list after each group of changes, so each list covers just the changes since the previous one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/math/MathTestSupport.h"

namespace engine::testing {
namespace {

class TransformTest : public EngineTest {
 protected:
  // The child's initializer uses parent, so parent has to stay declared before child: members are
  // initialized in declaration order.
  TransformTest()
      : parent(GetScene().CreateObject("Parent").GetTransform()),
        child(GetScene().CreateObject("Child", &parent.Object()).GetTransform()) {
    parent.SetLocalPosition(Vector3(10, 0, 0));
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale(Vector3(2, 2, 2));
  }
  Transform& parent;
  Transform& child;
};

TEST_F(TransformTest, WorldValuesComposeThroughTheParent) {
  // Scale is applied first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), turns to
  // (2, 0, 0) and moves by 10 to (12, 0, 0).
  child.SetLocalPosition(Vector3(0, 0, 1));
  // Forward turned 90 degrees about y is right; the parent doubles lengths.
  EXPECT_TRUE(NearVector(child.Position(), Vector3(12, 0, 0)));
  EXPECT_TRUE(SameRotation(child.Rotation(), Quaternion::Euler(0, 90, 0)));
  EXPECT_TRUE(NearVector(child.LossyScale(), Vector3(2, 2, 2)));
  EXPECT_TRUE(NearVector(child.Forward(), Vector3::Right()));
  EXPECT_TRUE(NearVector(child.Right(), Vector3::Back()));
  EXPECT_TRUE(NearVector(child.Up(), Vector3::Up()));

  // The one-walk frame colliders take agrees to the bit.
  child.SetLocalRotation(Quaternion::Euler(10, 20, 30));
  // An uneven scale and a turn on all three axes leave no part of the sum trivial, so the exact
  // comparisons below hold only if both ways do the same arithmetic.
  child.SetLocalScale(Vector3(1, 3, 0.5f));
  const Vector3 local(0.3f, -1, 2);
  const Transform::Frame frame = child.FrameAt(local);
  EXPECT_EQ(frame.point, child.TransformPoint(local));
  EXPECT_EQ(frame.rotation, child.Rotation());
  EXPECT_EQ(frame.scale, child.LossyScale());
}

TEST_F(TransformTest, SettingWorldValuesRoundTrips) {
  const Vector3 target(3, 4, -5);
  // The setter has to undo the parent: (3, 4, -5) less the offset is (-7, 4, -5), turned back it
  // is (5, 4, -7), and halved it is stored as about (2.5, 2, -3.5).
  child.SetPosition(target);
  EXPECT_TRUE(NearVector(child.Position(), target));
  const Quaternion turn = Quaternion::Euler(30, 45, 60);
  child.SetRotation(turn);
  EXPECT_TRUE(SameRotation(child.Rotation(), turn));
  child.SetEulerAngles(Vector3(0, 180, 0));
  EXPECT_TRUE(SameRotation(child.Rotation(), Quaternion::Euler(0, 180, 0)));
  EXPECT_TRUE(NearVector(child.InverseTransformPoint(child.TransformPoint(Vector3(1, 2, 3))), Vector3(1, 2, 3)));
  EXPECT_TRUE(NearVector(child.InverseTransformDirection(child.Forward()), Vector3::Forward()));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessToldOtherwise) {
  Transform& loose = GetScene().CreateObject("Loose").GetTransform();
  loose.SetPosition(Vector3(1, 2, 3));
  loose.SetRotation(Quaternion::Euler(0, 45, 0));
  ASSERT_TRUE(loose.Object().SetParent(&parent.Object()));
  EXPECT_TRUE(NearVector(loose.Position(), Vector3(1, 2, 3)));
  EXPECT_TRUE(SameRotation(loose.Rotation(), Quaternion::Euler(0, 45, 0)));
  // World scale is kept too, so under a parent of scale 2 the local scale has to become one half.
  EXPECT_TRUE(NearVector(loose.LossyScale(), Vector3::One()));

  // The local position at this point is about (-1.5, 1, -4.5). Without a parent it is read as the
  // world position, so the object jumps away from (1, 2, 3).
  ASSERT_TRUE(loose.Object().SetParent(nullptr, false));
  EXPECT_FALSE(NearVector(loose.Position(), Vector3(1, 2, 3))) << "local values kept, so the world pose moved";
}

TEST_F(TransformTest, LookAtFacesThePointAndIgnoresItself) {
  Transform& eye = GetScene().CreateObject("Eye").GetTransform();
  eye.LookAt(Vector3(0, 0, -10));
  EXPECT_TRUE(NearVector(eye.Forward(), Vector3::Back()));
  // The direction to the target has zero length here, so it gives no facing, and the earlier one
  // must stay.
  eye.LookAt(eye.Position());
  EXPECT_TRUE(NearVector(eye.Forward(), Vector3::Back())) << "looking at its own position changes nothing";
}

TEST_F(TransformTest, RotateTurnsAboutTheObjectsOwnAxes) {
  child.SetLocalRotation(Quaternion::Euler(0, 90, 0));
  // Turning about the parent's x axis instead would leave forward pointing right, so the expected
  // result tells the two orders apart.
  child.Rotate(Vector3(90, 0, 0));
  // Own x after the yaw points back in the parent's frame; pitching forward about it points down.
  EXPECT_TRUE(NearVector(child.LocalRotation() * Vector3::Forward(), Vector3::Down()));
}

// Stands in for a collider whose placement the physics world follows.
struct Watched : ComponentOf<Watched> {};

// Reads each object's name through its pointer, so the listed objects must still be alive when
// this is called.
std::vector<std::string> NamesOf(const std::vector<Scene::MovedObject>& moved) {
  std::vector<std::string> names;
  for (const auto& [object, newParent] : moved) names.push_back(object->Name() + (newParent ? "+parent" : ""));
  return names;
}

TEST_F(TransformTest, WatchedObjectsAreListedOnceWhenTheyMoveAndTheRestNever) {
  SceneObject& holder = GetScene().CreateObject("holder");
  SceneObject& held = GetScene().CreateObject("held", &holder);
  SceneObject& loose = GetScene().CreateObject("loose");
  SceneObject& gone = GetScene().CreateObject("gone");
  Watched& watch = held.AddComponent<Watched>();
  GetScene().WatchPlacement(watch);
  GetScene().WatchPlacement(gone.AddComponent<Watched>());
  std::vector<Scene::MovedObject> moved;
  // Empties whatever creating and watching the objects may have listed, so the next list holds
  // just the moves below.
  GetScene().TakeMovedObjects(moved);

  held.GetTransform().SetLocalScale(Vector3(2, 2, 2));
  holder.GetTransform().SetPosition(Vector3(1, 0, 0));  // watched below
  held.GetTransform().Rotate(Vector3(0, 90, 0));
  loose.GetTransform().Translate(Vector3(0, 1, 0));  // nothing watched at all
  gone.GetTransform().Translate(Vector3(0, 1, 0));
  GetScene().Destroy(gone);
  // Releases gone now instead of at the end of a frame, so it must have left the moved list before
  // the list is taken.
  GetScene().FlushDestroyed();
  GetScene().TakeMovedObjects(moved);
  // held changed twice but appears once, at the place of its first change. holder is listed
  // because a watched object sits below it.
  EXPECT_THAT(NamesOf(moved), ::testing::ElementsAre("held", "holder"));
  EXPECT_FALSE(held.GetTransform().HasMoved());

  // The watch goes where its object goes.
  held.SetParent(&loose);
  // held has left this parent, so nothing watched is below holder any more and its move goes
  // unlisted, while loose is now listed.
  holder.GetTransform().Translate(Vector3(0, 1, 0));
  loose.GetTransform().Translate(Vector3(0, 1, 0));
  GetScene().TakeMovedObjects(moved);
  EXPECT_THAT(NamesOf(moved), ::testing::ElementsAre("held+parent", "loose"));

  GetScene().UnwatchPlacement(watch);
  loose.GetTransform().Translate(Vector3(0, 1, 0));
  held.SetParent(nullptr);
  GetScene().TakeMovedObjects(moved);
  EXPECT_TRUE(moved.empty());
}

}  // namespace
}  // namespace engine::testing
