/*
 * Lays loose pieces around a character's bag, or hands one a target directly, and follows them
 * through delay, hop, flight and arrival. BagStage() turns PieceSpec entries into stage text, and
 * the tests then step frames until a piece changes state. The bag and its pieces share the counts
 * in GameManager: they decide whether a flight may start and are looked at again on arrival, so a
 * test can fill the bag while a piece is in the air. A piece that was counted ends up inactive; a
 * refused one stays active, gets its size and physics back and can be taken later.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/scene/Transform.h"
#include "game/GameManager.h"
#include "game/GameStage.h"
#include "player/SmallBlock.h"

namespace game::testing {
namespace {

// Made for designated initialisers, so a test names just what it changes. The default place, one
// unit to the side of the origin, is within reach of a bag on a player standing there.
struct PieceSpec {
  std::string name;
  float x = 1.0f;
  float z = 0.0f;
  std::string type = "Block";
  bool body = true;
};

std::string PieceObject(const PieceSpec& piece) {
  // The fragment carries its own trailing comma, so the component list stays valid JSON with or
  // without the body.
  const std::string body = piece.body ? R"({"type": "RigidBody"}, )" : "";
  return R"({"name": ")" + piece.name + R"(", "position": [)" + std::to_string(piece.x) + ", 0.2, " +
         std::to_string(piece.z) + R"(], "scale": [0.5, 0.5, 0.5], "components": [
      {"type": "SphereCollider", "radius": 0.4}, )" +
         body + R"({"type": "SmallBlock", "pieceType": ")" + piece.type + R"("}]})";
}

// The bag rides a metre up on the character; a wall stands in its reach
// to show that only pieces are taken.
std::string BagStage(const std::vector<PieceSpec>& pieces, const std::string& playerPosition = "[0, 0, 0]") {
  // The array is left open here; the pieces are appended with a leading comma, which works because
  // the player always comes before them, and the bracket is closed at the end.
  std::string objects = R"([
  {"name": "Game", "components": [{"type": "GameManager"}]},
  {"name": "Wall", "position": [0, 0.5, -1.5], "components": [{"type": "BoxCollider", "size": [0.5, 1, 0.5]}]},
  {"name": "Player", "tag": "Player", "position": )" +
                        playerPosition + R"(, "children": [
    {"name": "Bag", "position": [0, 1, 0], "components": [{"type": "Bag"}]}]})";
  for (const PieceSpec& piece : pieces) objects += ",\n  " + PieceObject(piece);
  return GameStage(objects + "\n]");
}

class BagTest : public GameStageTest {
 protected:
  GameManager& Game() { return Get<GameManager>("Game"); }
  SmallBlock& Piece(const std::string& name) { return Get<SmallBlock>(name); }
  engine::Transform& Placement(const std::string& name) { return Find(name).GetTransform(); }
  // Adds straight to the game's counts without touching a piece in the scene, which is how the
  // tests bring the bag to just below its capacity.
  void Collect(PieceType type, int count) {
    for (int i = 0; i < count; ++i) Game().CollectPiece(type);
  }
  // Frames until the condition holds, at most `seconds` of them.
  bool RunUntil(const std::function<bool()>& done, double seconds = 3.0) {
    // The condition is checked before each frame, so one that already holds costs no time. The
    // default of 3 seconds allows 3 * 30 = 90 frames, and the condition is evaluated once more for
    // the result.
    for (int frame = 0; frame < seconds * 30 && !done(); ++frame) RunFrames(1);
    return done();
  }
  bool RunUntilAbsorbing(const std::string& name) {
    return RunUntil([&] { return Piece(name).IsAbsorbing(); });
  }
};

TEST_F(BagTest, APieceWaitsOutItsDelayThenFliesInAndIsCounted) {
  Load(BagStage({{.name = "P0"}}));
  // Just short of the delay of about 0.8 s, so the piece must still be idle. The tolerance of 0.1
  // s further down is three frames.
  RunSeconds(0.75);
  EXPECT_FALSE(Piece("P0").CanBeCollected());
  EXPECT_FALSE(Piece("P0").IsAbsorbing());
  ASSERT_TRUE(RunUntilAbsorbing("P0"));
  EXPECT_NEAR(engine_.GetTime().Now(), 0.8, 0.1);
  ASSERT_TRUE(RunUntil([&] { return !Find("P0").ActiveSelf(); }));
  EXPECT_EQ(Game().GetPieceCount(PieceType::Block), 1);
  EXPECT_TRUE(Find("Wall").ActiveSelf());
}

TEST_F(BagTest, AnAlmostFullBagStartsOnePieceAFrameAndTurnsAwayTheLateOnes) {
  std::vector<PieceSpec> pieces;
  // The x positions run -1.2, -0.6, 0, 0.6, 1.2, so the five pieces lie apart from one another
  // while the bag still reaches them.
  for (int i = 0; i < 5; ++i) pieces.push_back({.name = "P" + std::to_string(i), .x = -1.2f + 0.6f * i, .z = 1.0f});
  Load(BagStage(pieces));
  RunFrames(1);
  // With a capacity of 40 this leaves room for exactly one piece.
  Collect(PieceType::Block, 39);
  const auto absorbing = [&] {
    int count = 0;
    for (const PieceSpec& piece : pieces) count += Piece(piece.name).IsAbsorbing() ? 1 : 0;
    return count;
  };
  ASSERT_TRUE(RunUntil([&] { return absorbing() > 0; }));
  // The count stays at 39 while they fly, so each frame finds room for one.
  for (int started = 1; started <= 5; ++started) {
    EXPECT_EQ(absorbing(), started);
    RunFrames(1);
  }
  // Long enough for the five to arrive. The first one makes 39 + 1 = 40, and the other four then
  // find the bag full.
  RunSeconds(1.5);
  EXPECT_EQ(Game().GetPieceCount(PieceType::Block), 40);
  int taken = 0;
  for (const PieceSpec& piece : pieces) {
    SCOPED_TRACE(piece.name);
    if (!Find(piece.name).ActiveSelf()) {
      ++taken;
      continue;
    }
    const SmallBlock& refused = Piece(piece.name);
    EXPECT_FALSE(refused.IsAbsorbing());
    EXPECT_TRUE(refused.CanBeCollected());
    // A flight shrinks the piece, so a refused one has to be given its full size again.
    EXPECT_EQ(Placement(piece.name).LocalScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
    const engine::RigidBody& body = Get<engine::RigidBody>(piece.name);
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_TRUE(body.UseGravity());
    // Dropped from the bag back to the ground.
    EXPECT_LT(Placement(piece.name).Position().y, 0.5f);
  }
  EXPECT_EQ(taken, 1);
}

TEST_F(BagTest, AnOverfilledBagTakesNothingEvenWhileTheBuffRuns) {
  Load(BagStage({{.name = "P0"}}));
  RunFrames(1);
  Game().isBuffActive = true;
  Collect(PieceType::Wood, 45);
  // The buff makes IsBagFull() answer false even with 45 pieces held. The bag must therefore
  // compare the count with the capacity itself, or it would start a flight that can't be counted.
  ASSERT_FALSE(Game().IsBagFull());
  RunSeconds(2.0);
  EXPECT_TRUE(Piece("P0").CanBeCollected());
  EXPECT_FALSE(Piece("P0").IsAbsorbing());
}

TEST_F(BagTest, APieceOfAnyKindArrivingAtAFullBagIsRefusedAndTakenOnceThereIsRoom) {
  for (const char* kind : {"Block", "Ore"}) {
    SCOPED_TRACE(kind);
    Load(BagStage({{.name = "P0", .type = kind, .body = false}}));
    RunFrames(1);
    Collect(PieceType::Wood, 39);
    ASSERT_TRUE(RunUntilAbsorbing("P0"));
    // Takes the last place while the piece is under way: 39 + 1 = 40, so the refusal has to come
    // on arrival and not at the start.
    Collect(PieceType::Wood, 1);
    RunSeconds(1.5);
    EXPECT_TRUE(Find("P0").ActiveSelf());
    // Ore is counted apart from the other pieces. Adding both numbers lets the same check serve
    // either kind.
    EXPECT_EQ(Game().GetPieceCount(PieceType::Block) + Game().GetOreCount(), 0);
    // It had no body to fall with, so it got one.
    const engine::RigidBody* body = Find("P0").GetComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(body->UseGravity());

    Game().DecreasePieceCount(PieceType::Wood, 1);
    ASSERT_TRUE(RunUntil([&] { return !Find("P0").ActiveSelf(); }));
    EXPECT_EQ(Game().GetPieceCount(PieceType::Block) + Game().GetOreCount(), 1);
  }
}

TEST_F(BagTest, TheFlightTakesAnEighthOfASecondAUnitToWhereTheBagWas) {
  Load(GameStage(R"([
    {"name": "Game", "components": [{"type": "GameManager"}]},
    {"name": "Target", "position": [4, 1.5, 0]},
    {"name": "Other", "position": [-4, 1.5, 0]},
    {"name": "P0", "components": [{"type": "SmallBlock", "pieceType": "Wood"}]}
  ])"));
  RunFrames(1);
  const double start = engine_.GetTime().Now();
  Piece("P0").StartAbsorb(Find("Target"));
  // Still inside the 0.4 s hop, so the second call comes while the first flight is pending and
  // must not redirect it to x = -4.
  RunSeconds(0.2);
  Piece("P0").StartAbsorb(Find("Other"));  // one flight at a time
  // Hop and pause over, the flight starts from 1.5 above where it lay.
  RunSeconds(0.3);
  EXPECT_NEAR(Placement("P0").Position().y, 1.5f, 1e-4);
  // The end point is fixed once the flight has begun, so moving the target now must not change
  // where the piece lands.
  Placement("Target").SetPosition({10, 0, 0});
  ASSERT_TRUE(RunUntil([&] { return !Find("P0").ActiveSelf(); }));
  // Hop 0.4 s, pause 0.05 s, then 4 units at 0.125 s each, which is 0.5 s: 0.95 s together. The
  // tolerance is two and a half frames.
  EXPECT_NEAR(engine_.GetTime().Now() - start, 0.4 + 0.05 + 0.5, 2.5 / 30);
  EXPECT_EQ(Placement("P0").Position(), engine::Vector3(4, 1.5f, 0));
  EXPECT_EQ(Placement("P0").LocalScale(), engine::Vector3(0.2f, 0.2f, 0.2f));
  EXPECT_EQ(Game().GetPieceCount(PieceType::Wood), 1);
}

TEST_F(BagTest, APieceFrozenWhereItLiesFallsAgainWhenRefusedAndStaysLoose) {
  Load(BagStage({{.name = "P0"}}, "[20, 0, 0]"));
  // The player waits 20 units away, out of reach, so the piece lies long enough to be frozen:
  // kinematic and without gravity.
  RunSeconds(5.1);
  const engine::RigidBody& body = Get<engine::RigidBody>("P0");
  EXPECT_TRUE(Piece("P0").Stopped());
  EXPECT_TRUE(body.IsKinematic());
  EXPECT_FALSE(body.UseGravity());

  Collect(PieceType::Block, 39);
  Placement("Player").SetPosition({0, 0, 0});
  ASSERT_TRUE(RunUntilAbsorbing("P0"));
  Collect(PieceType::Block, 1);
  RunSeconds(1.5);
  EXPECT_FALSE(body.IsKinematic());
  EXPECT_TRUE(body.UseGravity());
  // Longer than the 5.1 s that froze it the first time, which shows that a refused piece is not
  // frozen again.
  RunSeconds(6.0);
  EXPECT_FALSE(body.IsKinematic());
}

TEST_F(BagTest, AReusedPieceStartsAfreshWhereverItWasStopped) {
  Load(BagStage({{.name = "P0"}}));
  ASSERT_TRUE(RunUntil([&] { return !Find("P0").ActiveSelf(); }));
  EXPECT_EQ(Placement("P0").LocalScale(), engine::Vector3(0.2f, 0.2f, 0.2f));

  // As the pool hands it out: placed, then activated.
  const auto respawn = [&](const engine::Vector3& at) {
    Find("P0").SetActive(false);
    Placement("P0").SetPosition(at);
    Find("P0").SetActive(true);
  };
  // Activation alone must undo the earlier pickup: the size goes back from 0.2 to 0.5 and the
  // delay begins again, so 0.7 s later the piece is still waiting.
  respawn({1, 0.2f, 0});
  EXPECT_EQ(Placement("P0").LocalScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_FALSE(Piece("P0").CanBeCollected());
  RunSeconds(0.7);
  EXPECT_FALSE(Piece("P0").IsAbsorbing());

  // Taken back in the middle of its hop, moving fast: hidden, it stays
  // where it was and is not counted.
  ASSERT_TRUE(RunUntilAbsorbing("P0"));
  RunSeconds(0.2);
  // Gives the body a speed that would show up after reuse if activation did not clear it.
  Get<engine::RigidBody>("P0").SetVelocity({5, 0, 0});
  Find("P0").SetActive(false);
  const engine::Vector3 hidden = Placement("P0").Position();
  RunSeconds(2.0);
  EXPECT_EQ(Placement("P0").Position(), hidden);
  // Still the 1 from the first pickup. The interrupted absorb adds nothing, and the last flight of
  // the test brings the count to 2.
  EXPECT_EQ(Game().GetPieceCount(PieceType::Block), 1);
  respawn({-1, 0.2f, 0});
  EXPECT_EQ(Get<engine::RigidBody>("P0").Velocity(), engine::Vector3::Zero());
  EXPECT_FALSE(Piece("P0").IsAbsorbing());
  const engine::Quaternion turned = Placement("P0").Rotation();
  RunSeconds(0.3);
  // No hop, spin or flight left over from before.
  EXPECT_NEAR(Placement("P0").Position().x, -1.0f, 1e-3);
  EXPECT_EQ(Placement("P0").Rotation(), turned);
  EXPECT_EQ(Placement("P0").LocalScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
  ASSERT_TRUE(RunUntil([&] { return !Find("P0").ActiveSelf(); }));
  EXPECT_EQ(Game().GetPieceCount(PieceType::Block), 2);
}

TEST_F(BagTest, APieceWhoseBagGoesMidHopDropsBackToBeTakenLater) {
  Load(BagStage({{.name = "P0"}}));
  ASSERT_TRUE(RunUntilAbsorbing("P0"));
  // The bag is a child of the player and goes with it, so the hop loses its target. One second is
  // well past the hop and pause of 0.45 s, by which time the piece must have given up.
  engine_.GetScene().Destroy(Find("Player"));
  RunSeconds(1.0);
  EXPECT_TRUE(Find("P0").ActiveSelf());
  EXPECT_FALSE(Piece("P0").IsAbsorbing());
  EXPECT_TRUE(Piece("P0").CanBeAbsorbed());
  EXPECT_EQ(Placement("P0").LocalScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace game::testing
