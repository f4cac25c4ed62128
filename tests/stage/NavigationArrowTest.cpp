/*
 * Checks where the guide arrow sits, how it is turned, scaled and tinted, and which object it
 * points at, by loading a stage written as text and running frames. ArrowSetup feeds
 * CheckpointObjects and ArrowStage, which build that text; Start loads it and runs one frame, so
 * the arrow is placed before anything is read. Later changes to gold, levels or the bag show at
 * the next frame, which MovePlayer runs. Expected edge positions are pixels worked out from a 1080
 * by 1920 screen and depend on that size.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/Operations.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "game/GameStage.h"
#include "stage/NavigationArrow.h"

namespace game::testing {
namespace {

using engine::Vector3;

// The portrait phone's screen, which the tests' display keeps.
constexpr float kWidth = 1080;
constexpr float kHeight = 1920;

// Repeated as inZone below, and the two must stay the same point. It is about 42 units from the
// origin, so a player starting there is out of the zone's reach.
constexpr const char* kUpgradeAt = "[30, 0, 30]";

struct ArrowSetup {
  std::string playerAt = "[0, 0, 0]";
  std::vector<std::string> checkpointsAt;
  // Checkpoints the player can walk into, or bare points.
  bool triggers = false;
  float edgeOffset = 200;
};

// Returns the checkpoint objects and appends their quoted paths to list in the same order, so the
// number in a name is also the index the arrow counts by: the second entry becomes C1. With no
// checkpoints both stay empty, and the stage text holds valid empty arrays.
std::string CheckpointObjects(const ArrowSetup& setup, std::string& list) {
  std::string objects;
  for (std::size_t i = 0; i < setup.checkpointsAt.size(); ++i) {
    const std::string name = "C" + std::to_string(i);
    const std::string components = setup.triggers ? R"(, "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]}, {"type": "CheckpointTrigger"}])"
                                                  : "";
    objects += std::string(i > 0 ? ", " : "") + R"({"name": ")" + name + R"(", "position": )" +
               setup.checkpointsAt[i] + components + "}";
    list += std::string(i > 0 ? ", " : "") + "\"Checkpoints/" + name + "\"";
  }
  return objects;
}

// The arrow on a screen canvas (its group starts see-through), the player,
// the main camera 10 units behind the origin looking along +z (so the
// camera's right and forward are the world's x and z), the two zones and the
// checkpoints.
std::string ArrowStage(const ArrowSetup& setup) {
  std::string list;
  // Runs as its own statement so that list is filled before the expression below reads it.
  const std::string checkpoints = CheckpointObjects(setup, list);
  return GameStage(R"([
  {"name": "Canvas", "components": [{"type": "ElementRect"}, {"type": "Canvas"}], "children": [
    {"name": "Arrow", "components": [{"type": "ElementRect"}, {"type": "Image"},
      {"type": "CanvasGroup", "alpha": 0}]}
  ]},
  {"name": "Game", "components": [{"type": "GameManager"}]},
  {"name": "Player", "tag": "Player", "position": )" +
                   setup.playerAt + R"(, "components": [{"type": "CharacterMover"}]},
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Selling", "position": [-30, 0, 0]},
  {"name": "Upgrade", "position": )" +
                   kUpgradeAt + R"(},
  {"name": "Checkpoints", "children": [)" +
                   checkpoints + R"(]},
  {"name": "Guide", "components": [{"type": "NavigationArrow", "ArrowImage": "Canvas/Arrow",
    "arrowUI": "Canvas/Arrow", "player": "Player", "sellingZone": "Selling", "upgradeZone": "Upgrade",
    "screenEdgeOffset": )" +
                   std::to_string(setup.edgeOffset) + R"(, "checkpoints": [)" + list + R"(]}]}
])");
}

class NavigationArrowTest : public GameStageTest {
 protected:
  void Start(const ArrowSetup& setup) {
    Load(ArrowStage(setup));
    RunFrames(1);
  }
  NavigationArrow& Arrow() { return Get<NavigationArrow>("Guide"); }
  GameManager& Game() { return *GameManager::Instance(); }
  engine::Transform& ArrowPlacement() { return Find("Canvas/Arrow").GetTransform(); }
  bool ArrowShown() { return Find("Canvas/Arrow").ActiveSelf(); }
  engine::Color Tint() { return Get<engine::Image>("Canvas/Arrow").color; }
  void MovePlayer(const Vector3& to) {
    Find("Player").GetTransform().SetPosition(to);
    RunFrames(1);
  }
  // Compares whole rotations by the angle between them, so -180 and 180 count as the same turn,
  // and a tilt about x or y fails too.
  void ExpectTurnedBy(float degrees) {
    EXPECT_LT(engine::Quaternion::Angle(ArrowPlacement().Rotation(), engine::Quaternion::Euler(0, 0, degrees)), 0.01f)
        << "turned by " << ArrowPlacement().EulerAngles().z << ", not " << degrees;
  }
  void FillBag() {
    for (int piece = 0; piece < Game().playerStats.maxBagCapacity; ++piece) Game().CollectPiece(PieceType::Block);
  }
};

TEST_F(NavigationArrowTest, OnTheEdgeTheArrowSitsWhereTheWayThereLeavesTheScreenTurnedAlongIt) {
  struct EdgeCase {
    const char* what;
    const char* playerAt;
    const char* checkpointAt;
    float edgeOffset;
    float x;
    float y;
    // The way's angle on screen less 90, since the unturned arrow points up: a way of 20 across
    // and 10 up is at 26.565, giving -63.435.
    float degrees;
  };
  // From the middle (540, 960) a margin of 200 leaves 340 pixels across and 760 up. A way of 20
  // right and 10 ahead goes 340 across and 170 up; one of 10 right and 20 ahead goes 760 up and
  // 380 across, which is cut to 340, so x is 880.
  const float top = kHeight - 200;
  const EdgeCase cases[] = {
      {"straight ahead: the middle, the offset below the top, unturned", "[0, 0, 0]", "[0, 0, 20]", 200, kWidth / 2,
       top, 0},
      {"straight back", "[0, 0, 0]", "[0, 0, -20]", 200, kWidth / 2, 200, -180},
      {"to the right", "[0, 0, 0]", "[20, 0, 0]", 200, kWidth - 200, kHeight / 2, -90},
      {"to the left", "[0, 0, 0]", "[-20, 0, 0]", 200, 200, kHeight / 2, 90},
      // Leaning right: across to the margin, up by half of that.
      {"right and a little ahead", "[0, 0, 0]", "[20, 0, 10]", 200, kWidth - 200, kHeight / 2 + 170, -63.4349f},
      // Leaning ahead: up to the margin, across by half of that, held at the side margin.
      {"ahead and a little right", "[0, 0, 0]", "[10, 0, 20]", 200, kWidth - 200, top, -26.5651f},
      // A margin past the middle: below the lower limit takes it first.
      {"a margin wider than half the screen", "[0, 0, 0]", "[20, 0, 0]", 600, 600, kHeight / 2, -90},
      // Standing on it with the point above it behind the camera leaves no way
      // to show: the sign rule makes it "up", and nothing comes out NaN.
      {"on the destination behind the camera", "[0, 0, -15]", "[0, 0, -15]", 200, kWidth / 2, top, -90},
      // Within reach, but behind the camera: the edge, not hovering.
      {"near but behind the camera", "[0, 0, -12]", "[0, 0, -14]", 200, kWidth / 2, 200, -180},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Start({.playerAt = c.playerAt, .checkpointsAt = {c.checkpointAt}, .edgeOffset = c.edgeOffset});
    ASSERT_TRUE(ArrowShown());
    const Vector3 at = ArrowPlacement().Position();
    EXPECT_NEAR(at.x, c.x, 1e-3f);
    EXPECT_NEAR(at.y, c.y, 1e-3f);
    EXPECT_EQ(at.z, 0.0f);
    ExpectTurnedBy(c.degrees);
    EXPECT_EQ(ArrowPlacement().LocalScale(), Vector3::One());
    // The stage starts the group at alpha 0, so 1 here means it was raised since the load.
    EXPECT_EQ(Get<engine::CanvasGroup>("Canvas/Arrow").alpha, 1.0f);
  }
}

TEST_F(NavigationArrowTest, StraightAheadIsTheExactMiddleOfTheScreen) {
  Start({.checkpointsAt = {"[0, 0, 20]"}});
  EXPECT_EQ(ArrowPlacement().Position().x, kWidth / 2);
  EXPECT_EQ(ArrowPlacement().Position().y, kHeight - 200);
}

TEST_F(NavigationArrowTest, NearAndInFrontTheArrowHoversOverTheDestinationPointingDown) {
  Start({.checkpointsAt = {"[0, 0, 3]"}});
  // The arrow hovers 2 units above the checkpoint at (0, 0, 3). With the camera at z = -10 that
  // point is 13 ahead, so the depth check below holds.
  const Vector3 expected = engine::Camera::Main(engine_)->WorldToScreenPoint({0, 2, 3});
  ASSERT_GT(expected.z, 0);
  EXPECT_EQ(ArrowPlacement().Position(), expected) << "at the point above it, its depth as z";
  ExpectTurnedBy(180);
  EXPECT_EQ(ArrowPlacement().LocalScale(), Vector3::One() * 0.8f);

  // The distance to the checkpoint grows from 3 to 4.01. The scale must return from 0.8 to 1, so a
  // value left over from hovering would show.
  MovePlayer({0, 0, -1.01f});
  EXPECT_EQ(ArrowPlacement().LocalScale(), Vector3::One()) << "just past the threshold it goes to the edge";
}

TEST_F(NavigationArrowTest, TheDestinationFollowsTheNeedsInTheirOrder) {
  struct NeedCase {
    const char* what;
    bool bagFull;
    int gold;
    int speedLevel;
    int bagLevel;
    Vector3 playerAt;  // the upgrade zone is at (30, 0, 30)
    const char* destination;
    engine::Color tint;
  };
  const engine::Color red{1, 0.4f, 0.4f, 1};
  const engine::Color blue{0.4f, 0.6f, 1, 1};
  const engine::Color white{1, 1, 1, 1};
  const Vector3 inZone{30, 0, 30};
  const Vector3 atReach{30, 0, 24};
  const Vector3 pastReach{30, 0, 23.9f};
  // A full bag comes first, then an upgrade that is both affordable and near, then the next
  // checkpoint. Reach covers 6 units (z = 24) but not 6.1 (z = 23.9), 50 gold buys the first bag
  // level and 49 does not, and level 13 leaves nothing to buy.
  const NeedCase cases[] = {
      {"a full bag beats an upgrade in reach", true, 100000, 0, 0, inZone, "Selling", red},
      {"a speed level in reach", false, 300, 0, 0, atReach, "Upgrade", blue},
      {"only the bag level is affordable", false, 50, 0, 0, inZone, "Upgrade", blue},
      {"just too little for either", false, 49, 0, 0, inZone, "Checkpoints/C0", white},
      {"affordable but out of reach", false, 100000, 0, 0, pastReach, "Checkpoints/C0", white},
      {"both at the top, whatever the gold", false, 100000, 13, 13, inZone, "Checkpoints/C0", white},
      {"speed at the top, the bag level affordable", false, 50, 13, 0, inZone, "Upgrade", blue},
  };
  for (const NeedCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh load for each case keeps the gold, bag and levels of the last one from changing the
    // needs of the next.
    Start({.checkpointsAt = {"[0, 0, 20]"}});
    if (c.bagFull) FillBag();
    Game().AddGold(c.gold);
    Game().speedLevel = c.speedLevel;
    Game().bagLevel = c.bagLevel;
    MovePlayer(c.playerAt);
    EXPECT_EQ(Arrow().GetTarget(), &Find(c.destination));
    EXPECT_EQ(Tint(), c.tint);
    EXPECT_TRUE(ArrowShown());
  }
}

TEST_F(NavigationArrowTest, CheckpointsAreTakenStrictlyInOrderAndThenTheArrowHides) {
  Start({.playerAt = "[0, 0, -30]", .checkpointsAt = {"[0, 0, 20]", "[0, 0, 40]", "[0, 0, 60]"}, .triggers = true});
  const Vector3 away{0, 0, -30};
  struct Visit {
    const char* what;
    Vector3 at;
    int indexAfter;
  };
  // Only the checkpoint at the current index counts: at index 0 a visit to the second is ignored,
  // and it has to be visited again once the first has been reached.
  const Visit visits[] = {
      {"the second before the first", {0, 0, 40}, 0},
      {"the first", {0, 0, 20}, 1},
      {"the first again", {0, 0, 20}, 1},
      {"the third before the second", {0, 0, 60}, 1},
      {"the second", {0, 0, 40}, 2},
      {"the third", {0, 0, 60}, 3},
  };
  for (const Visit& visit : visits) {
    SCOPED_TRACE(visit.what);
    // Stepping out first makes every visit a new entry into the trigger; without it, the repeated
    // visit to the first would begin already inside the box.
    MovePlayer(away);
    MovePlayer(visit.at);
    EXPECT_EQ(Arrow().currentCheckpointIndex, visit.indexAfter);
  }
  EXPECT_EQ(Arrow().GetTarget(), nullptr);
  EXPECT_FALSE(ArrowShown());
  EXPECT_TRUE(Find("Checkpoints/C2").ActiveSelf()) << "a checkpoint never hides itself";

  // The arrow component sits on Guide, not on the object it hides, so it goes on running and can
  // show Canvas/Arrow again once an upgrade is affordable and near.
  Game().AddGold(300);
  MovePlayer({30, 0, 30});
  EXPECT_TRUE(ArrowShown()) << "a need still shows it after the last checkpoint";
}

TEST_F(NavigationArrowTest, ContentReachesACheckpointByItsPath) {
  Start({.checkpointsAt = {"[0, 0, 20]", "[0, 0, 40]"}});
  // These checkpoints have no trigger, so the operation is what advances the index. C1 is out of
  // turn and Nowhere matches none, so both leave it at 0; C0 then moves it to 1 at once, with no
  // frame run in between.
  engine::CallOperation(Find("Guide"), "ReachCheckpoint", std::string("Checkpoints/C1"));
  engine::CallOperation(Find("Guide"), "ReachCheckpoint", std::string("Nowhere"));
  EXPECT_EQ(Arrow().currentCheckpointIndex, 0);
  engine::CallOperation(Find("Guide"), "ReachCheckpoint", std::string("Checkpoints/C0"));
  EXPECT_EQ(Arrow().currentCheckpointIndex, 1);
}

TEST_F(NavigationArrowTest, WithNothingToPointAtTheArrowHides) {
  // No checkpoints, no gold and an empty bag: index 0 is already past the end of an empty list.
  Start({});
  EXPECT_EQ(Arrow().GetTarget(), nullptr);
  EXPECT_FALSE(ArrowShown());
}

}  // namespace
}  // namespace game::testing
