/*
 * Checks which overlaps are reported to trigger handlers, to which side, and in what order. A
 * TriggerLog writes lines such as "Zone:Enter:Player" to a journal shared by the scene, with the
 * listener first. The tests change the scene, run frames and take the journal; taking it also
 * empties it, so a check covers just what came after the last one. Running more frames than a
 * change needs shows that nothing is reported twice.
 */
#include <functional>

#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TriggerTest : public PhysicsTest {};

TEST_F(TriggerTest, EnterAndLeaveReachBothObjectsOnce) {
  MakeZone("Zone", {0, 1, 0}, {2, 2, 2});
  SceneObject& player = MakeWalker("Player", {5, 1, 0});
  player.SetTag("Player");
  auto* zoneLog = GetScene().FindByPath("Zone")->GetComponent<TriggerLog>();
  bool sawPlayerTag = false;
  // Set on the zone, so other is the player's collider; the object behind it must be readable
  // while the event is delivered.
  zoneLog->onEnter = [&](Collider& other) { sawPlayerTag = other.Object().CompareTag("Player"); };
  RunFrames(2);
  EXPECT_THAT(TakeJournal(), IsEmpty());

  // The zone spans x from -1 to 1, so 0.5 is inside it and 5 well clear.
  player.GetTransform().SetPosition({0.5f, 1, 0});
  RunFrames(3);
  EXPECT_THAT(TakeJournal(), ElementsAre("Zone:Enter:Player", "Player:Enter:Zone"));
  EXPECT_TRUE(sawPlayerTag);

  player.GetTransform().SetPosition({5, 1, 0});
  RunFrames(3);
  EXPECT_THAT(TakeJournal(), ElementsAre("Zone:Leave:Player", "Player:Leave:Zone"));
}

// A pair needs a side that moves by itself, through a rigid body or a self-moving collider. Being
// placed by game code does not count. Both zones end up at x = 2.5, on top of each other and on
// the wall's near face, and the wall has a log as well, so an event on any side would show.
TEST_F(TriggerTest, NothingBetweenThingsThatDoNotMoveThemselves) {
  SceneObject& zone = MakeZone("Zone", {0, 1, 0});
  MakeBox("Wall", {3, 1, 0}, Vector3::One(), false).AddComponent<TriggerLog>(journal);
  MakeZone("OtherZone", {-3, 1, 0});
  RunFrames(1);
  zone.GetTransform().SetPosition({2.5f, 1, 0});
  GetScene().FindByPath("OtherZone")->GetTransform().SetPosition({2.5f, 1, 0});
  RunFrames(3);
  EXPECT_THAT(TakeJournal(), IsEmpty());
}

// The player stays at x = 1.5 throughout. At size 4 the zone reaches x = 2, past the player's
// centre, and at size 1 it ends at 0.5. No transform changes, so the new size alone has to start
// and end the pair.
TEST_F(TriggerTest, TriggerThatGrowsAroundAStillColliderEntersAndShrinkingLeaves) {
  SceneObject& zone = MakeZone("Zone", {0, 1, 0});
  MakeWalker("Player", {1.5f, 1, 0});
  RunFrames(2);
  EXPECT_THAT(TakeJournal(), IsEmpty());

  zone.GetComponent<BoxCollider>()->SetSize({4, 4, 4});
  RunFrames(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("Zone:Enter:Player", "Player:Enter:Zone"));

  zone.GetComponent<BoxCollider>()->SetSize({1, 1, 1});
  RunFrames(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("Zone:Leave:Player", "Player:Leave:Zone"));
}

TEST_F(TriggerTest, SelfMovingColliderCountsAsMoverButNotAgainstItsOwnParts) {
  MakeZone("Zone", {0, 1, 0});
  SceneObject& mover = GetScene().CreateObject("Mover");
  mover.GetTransform().SetPosition({0, 1, 0});
  // Mover gets no TriggerLog, so its overlap with the zone shows in the journal from the zone's
  // side alone.
  mover.AddComponent<SelfMovingSphere>();
  SceneObject& reach = MakeZone("Reach", Vector3::Zero());
  // With false the local position is kept, so the zero position now means the mover's place, (0,
  // 1, 0). From here on Reach moves with its parent, which is what lets it pair with Zone, another
  // trigger.
  reach.SetParent(&mover, false);
  RunFrames(1);
  EXPECT_TRUE(reach.GetComponent<BoxCollider>()->BelongsToMover());
  // The reach overlaps the mover too, which is the same moving thing.
  EXPECT_THAT(TakeJournal(), ElementsAre("Zone:Enter:Mover", "Zone:Enter:Reach", "Reach:Enter:Zone"));
}

// What ends an overlap, and whether the pair can form again after.
struct Ending {
  const char* name;
  bool hideZone;  // else the player goes
  bool destroy;   // else it is hidden
};
void PrintTo(const Ending& value, std::ostream* out) { *out << value.name; }

class TriggerEndingTest : public TriggerTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(TriggerEndingTest, LeaveIsDeliveredOnceToTheSideThatStays) {
  const Ending& ending = GetParam();
  SceneObject& zone = MakeZone("Zone", {0, 1, 0}, {2, 2, 2});
  SceneObject& player = MakeWalker("Player", {0, 1, 0});
  RunFrames(1);
  TakeJournal();

  SceneObject& going = ending.hideZone ? zone : player;
  const std::string stayer = ending.hideZone ? "Player" : "Zone";
  const std::string leaver = ending.hideZone ? "Zone" : "Player";
  // Hiding delivers the leave before SetActive returns, so the journal is read without a frame in
  // between. A destroyed object is given one frame to go.
  if (ending.destroy) {
    GetScene().Destroy(going);
    RunFrames(1);
  } else {
    going.SetActive(false);
  }
  EXPECT_THAT(TakeJournal(), ElementsAre(stayer + ":Leave:" + leaver));
  RunFrames(3);
  EXPECT_THAT(TakeJournal(), IsEmpty());

  if (ending.destroy) return;
  // The enter must name the zone first in both cases, even where the zone is the one that has just
  // joined again. A destroyed object cannot come back, hence the return above.
  going.SetActive(true);
  RunFrames(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("Zone:Enter:Player", "Player:Enter:Zone"));
}

INSTANTIATE_TEST_SUITE_P(Endings, TriggerEndingTest,
                         ::testing::Values(Ending{"HidePlayer", false, false}, Ending{"HideZone", true, false},
                                           Ending{"DestroyPlayer", false, true}, Ending{"DestroyZone", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The handler runs between the two halves of one enter: the zone has been told, the player not
// yet. Enter and leave then both fall within a single frame.
TEST_F(TriggerTest, EnterHandlerThatDestroysTheOtherSide) {
  SceneObject& zone = MakeZone("Zone", {0, 1, 0}, {2, 2, 2});
  MakeWalker("Player", {0, 1, 0});
  zone.GetComponent<TriggerLog>()->onEnter = [&](Collider& other) { GetScene().Destroy(other.Object()); };
  RunFrames(1);
  // The player is going: its own components hear nothing more, and the zone
  // hears it leave as it goes.
  EXPECT_THAT(TakeJournal(), ElementsAre("Zone:Enter:Player", "Zone:Leave:Player"));
  RunFrames(2);
  EXPECT_THAT(TakeJournal(), IsEmpty());
  EXPECT_EQ(GetScene().FindByPath("Player"), nullptr);
}

TEST_F(TriggerTest, LeaveHandlersThatHideAndDestroyDuringADeactivation) {
  SceneObject& zone = MakeZone("Zone", {0, 1, 0}, {2, 2, 2});
  SceneObject& first = MakeWalker("First", {0, 1, 0});
  SceneObject& second = MakeWalker("Second", {0.5f, 1, 0});
  RunFrames(1);
  TakeJournal();
  // Hiding the zone tells both walkers; the first one's handler hides the
  // second walker and destroys the zone from inside that delivery.
  first.GetComponent<TriggerLog>()->onLeave = [&](Collider&) {
    second.SetActive(false);
    GetScene().Destroy(zone);
  };
  zone.SetActive(false);
  // Second is hidden before its turn comes, so it hears nothing. Its leave must not turn up late
  // either, when it is shown again after the zone is gone.
  EXPECT_THAT(TakeJournal(), ElementsAre("First:Leave:Zone"));
  RunFrames(2);
  second.SetActive(true);
  RunFrames(2);
  EXPECT_THAT(TakeJournal(), IsEmpty());
}

// Both sides move and both are triggers, so either could find the other. The pair must still be
// made once, with one enter for each side.
TEST_F(TriggerTest, TwoMovingTriggersPairOnce) {
  SceneObject& a = MakeWalker("A", {0, 1, 0});
  SceneObject& b = MakeWalker("B", {0.5f, 1, 0});
  a.GetComponent<SphereCollider>()->SetTrigger(true);
  b.GetComponent<SphereCollider>()->SetTrigger(true);
  RunFrames(2);
  EXPECT_THAT(TakeJournal(), ElementsAre("A:Enter:B", "B:Enter:A"));
}

// A sleeping piece stops looking for pairs; whatever changes around it must
// still start and end them, and its own pairs must hold while it sleeps.
TEST_F(TriggerTest, SleepingPieceKeepsItsPairsAndSeesTheWorldChangeAroundIt) {
  SceneObject& piece = MakePiece("Piece", {0, 0.15f, 0});
  piece.AddComponent<TriggerLog>(journal);
  SceneObject& zone = MakeZone("Zone", {0, 0.5f, 0});
  RunFrames(30);
  ASSERT_TRUE(piece.GetComponent<RigidBody>()->IsSleeping());
  EXPECT_THAT(TakeJournal(), ElementsAre("Zone:Enter:Piece", "Piece:Enter:Zone"));

  // The changes are applied in turn to one scene, and each starts from what the one before left,
  // so their order matters: "zone shrunk" ends an overlap only because the zone was grown away
  // from the piece just before.
  struct Change {
    const char* name;
    std::function<void()> apply;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> leaves{"Zone:Leave:Piece", "Piece:Leave:Zone"};
  const std::vector<std::string> enters{"Zone:Enter:Piece", "Piece:Enter:Zone"};
  auto& box = *zone.GetComponent<BoxCollider>();
  // Set by one change and used by later ones; the lambdas capture it by reference, so they see the
  // object once it is made.
  SceneObject* sweeper = nullptr;
  const Change changes[] = {
      {"nothing", [] {}, {}},
      {"zone moved away",
       [&] {
         zone.GetTransform().SetPosition({3, 0.5f, 0});
       },
       leaves},
      {"zone grown back over it",
       [&] {
         // Still centred at x = 3, the box now spans -0.5 to 6.5 and covers the piece at 0. Back
         // at size 1 it begins at 2.5.
         box.SetSize({7, 1, 1});
       },
       enters},
      {"zone shrunk",
       [&] {
         box.SetSize({1, 1, 1});
       },
       leaves},
      {"zone moved back",
       [&] {
         zone.GetTransform().SetPosition({0, 0.5f, 0});
       },
       enters},
      {"zone hidden", [&] { zone.SetActive(false); }, {"Piece:Leave:Zone"}},
      {"zone shown", [&] { zone.SetActive(true); }, enters},
      // Joined after the piece: the sweeper must not leave the pair to it.
      {"sweeper made afar",
       [&] {
         sweeper = &MakeZone("Sweeper", {5, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
         sweeper->AddComponent<RigidBody>().SetKinematic(true);
       },
       {}},
      {"sweeper arrives",
       [&] {
         // The sweeper's underside is at 0.25, just below the piece's top at about 0.3. It meets
         // the zone too, and those two triggers pair because the sweeper has a body.
         sweeper->GetTransform().SetPosition({0, 0.5f, 0});
       },
       {"Sweeper:Enter:Piece", "Piece:Enter:Sweeper", "Zone:Enter:Sweeper", "Sweeper:Enter:Zone"}},
      {"sweeper passes on",
       [&] {
         sweeper->GetTransform().SetPosition({5, 0.5f, 0});
       },
       {"Sweeper:Leave:Piece", "Piece:Leave:Sweeper", "Zone:Leave:Sweeper", "Sweeper:Leave:Zone"}},
      {"piece destroyed", [&] { GetScene().Destroy(piece); }, {"Zone:Leave:Piece"}},
  };
  for (const Change& change : changes) {
    change.apply();
    RunFrames(3);
    EXPECT_THAT(TakeJournal(), ::testing::ElementsAreArray(change.expected)) << change.name;
    // The last change destroys the piece and leaves the reference dangling, so the scene is asked
    // by path before it is used. That the piece is still asleep shows the pairs changed without
    // waking it.
    if (GetScene().FindByPath("Piece") != nullptr) {
      EXPECT_TRUE(piece.GetComponent<RigidBody>()->IsSleeping()) << change.name;
    }
  }
}

}  // namespace
}  // namespace engine::testing
