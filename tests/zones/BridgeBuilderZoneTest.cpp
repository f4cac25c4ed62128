/*
 * Plays visits to a bridge site and times what follows: payments a tenth of a second apart, the
 * opening, then the parts popping up one after another. BridgeStage turns a BridgeSetup into stage
 * text, Start loads it and runs a frame, and the tests then collect pieces and move the player in
 * and out. Results are sampled once per frame from the scene, the count label, the game state and
 * the recorded sounds, so times are compared with a tolerance of one frame.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Transform.h"
#include "game/GameManager.h"
#include "game/GameStage.h"
#include "presentation/LeafVisualEffect.h"
#include "zones/BridgeBuilderZone.h"
#include "zones/ZoneVisitTest.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

// The strings go into the stage text as they are. The zone text has to start with a comma, as in ,
// "requiredAmount": 6, and each entry of signs serves as the zone's field name, the object's name
// and its id at once.
struct BridgeSetup {
  // Ids of the bridge's parts, in order; "null" leaves a hole in the list.
  std::vector<std::string> pieces{"p0", "p1", "p2", "p3", "p4"};
  // Added to the zone's fields.
  std::string zone;
  // The signs and locks the zone hides when it opens.
  std::vector<std::string> signs{"bridgeZoneUI", "ZoneUi", "Lock1", "Lock2"};
};

// Builds a JSON array of references: p0, null, p2 becomes ["#p0", null, "#p2"]. The null stays
// unquoted and keeps its slot, so the parts behind it hold their array positions.
std::string PieceList(const std::vector<std::string>& ids) {
  std::string list;
  for (const std::string& id : ids) list += (list.empty() ? "" : ", ") + (id == "null" ? id : "\"#" + id + "\"");
  return "[" + list + "]";
}

// A zone at x = 10 with its signs, locks and drop point, a bridge of parts
// laid out along z, and a player that is moved in and out.
std::string BridgeStage(const BridgeSetup& setup) {
  std::string signs;
  std::string signObjects;
  for (const std::string& sign : setup.signs) {
    // Field and object are written together, so a sign left out of the setup has neither a
    // reference in the zone nor an object in the scene.
    signs += ", \"" + sign + "\": \"#" + sign + "\"";
    signObjects += R"(, {"name": ")" + sign + R"(", "id": ")" + sign + R"("})";
  }
  std::string pieces;
  // Six parts are laid out whatever the list names, so a test can watch one the zone does not
  // know. Their scale of 2 shows whether the build really brings a part to unit scale.
  for (int i = 0; i < 6; ++i) {
    const std::string index = std::to_string(i);
    pieces += std::string(i == 0 ? "" : ", ") + R"({"name": "Piece)" + index + R"(", "id": "p)" + index +
              R"(", "position": [20, 0, )" + index + R"(], "scale": [2, 2, 2]})";
  }
  // Only the last entry of sfxClips is "build", so a sound played from another index is not
  // counted by BuildSoundTimes. The landing point is a child of the zone at (10, 0, 0), so its
  // local (0, 0, 2) is (10, 0, 2) in the world.
  return GameStage(R"([
  {"name": "Game", "components": [{"type": "GameManager", "playerTransform": "#player"}]},
  {"name": "Audio", "components": [
    {"type": "AudioManager", "sfxSource": "#sfx",
     "sfxClips": ["tick", "tick", "tick", "tick", "tick", "tick", "build"]}],
   "children": [{"name": "Effects", "id": "sfx", "components": [{"type": "SoundSource"}]}]},
  {"name": "Zone", "position": [10, 0, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3], "center": [0, 1.5, 0]},
    {"type": "BridgeBuilderZone", "countText": "#count", "resourceTargetPoint": "#landing",
     "woodEffectPrefab": "#wood", "blockEffectPrefab": "#leaf", "buildPopEffectPrefab": "#burst",
     "buildEffect": "#dust", "bridgePieces": )" +
                       PieceList(setup.pieces) + signs + setup.zone + R"(}], "children": [
      {"name": "Landing", "id": "landing", "position": [0, 0, 2]},
      {"name": "Dust", "id": "dust"},
      {"name": "Count", "id": "count", "components": [{"type": "TextLabel"}]})" +
                       signObjects + R"(]},
  {"name": "Bridge", "children": [)" +
                       pieces + R"(]},
  {"name": "Player", "id": "player", "tag": "Player", "position": [0, 1, 0],
   "components": [{"type": "CharacterMover"}]}
])",
                   R"("assets": {"sounds": {"tick": {"synth": {"duration": 0.1}},
                                   "build": {"synth": {"duration": 0.1, "frequency": 660}}}},
     "templates": [
       {"name": "WoodToken", "id": "wood", "components": [{"type": "LeafVisualEffect"}]},
       {"name": "LeafToken", "id": "leaf", "components": [{"type": "LeafVisualEffect"}]},
       {"name": "Burst", "id": "burst", "components": [{"type": "ParticleEffect", "looping": true}]}], )");
}

class BridgeBuilderZoneTest : public ZoneVisitTest {
 protected:
  void Start(const BridgeSetup& setup = {}) {
    Load(BridgeStage(setup));
    // The label text and the hidden parts are checked right after Start, so the zone gets a frame
    // to set them up first.
    RunFrames(1);
  }
  BridgeBuilderZone& Zone() { return Get<BridgeBuilderZone>("Zone"); }
  std::string CountText() { return Get<engine::TextLabel>("Zone/Count").text; }
  std::string PiecePath(int index) { return "Bridge/Piece" + std::to_string(index); }
  engine::Vector3 PieceScale(int index) { return Find(PiecePath(index)).GetTransform().LocalScale(); }
  std::vector<double> BuildSoundTimes() {
    std::vector<double> times;
    for (const engine::AudioEvent& event : engine_.GetAudio().Recorder()->Events()) {
      if (event.kind == engine::AudioEventKind::Start && event.clip == "build") times.push_back(event.time);
    }
    return times;
  }
  // Pays the whole price of a fresh zone in one visit and runs to the frame
  // in which the first part shows.
  void PayAndRunToTheBuild(int price) {
    // The price has to match the zone's requiredAmount: with fewer pieces the build never starts.
    Collect(PieceType::Wood, price);
    Enter();
    // A negative result is taken as never reached. The fatal assertion leaves only this helper, so
    // after a failure the calling test still runs on.
    ASSERT_GE(SecondsUntil([this] { return Zone().IsBuilding(); }), 0);
  }
};

TEST_F(BridgeBuilderZoneTest, PaysPieceByPieceOverVisitsAndOpensThreeTenthsAfterTheLastPayment) {
  Start();
  EXPECT_EQ(CountText(), "x5");
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Shown(PiecePath(i))) << "part " << i << " waits for the build";

  Collect(PieceType::Wood, 3);
  Collect(PieceType::Block, 4);
  std::vector<std::string> counts;
  std::vector<double> paidAt;
  std::size_t mostFlying = 0;
  Enter();
  for (int frame = 0; frame < 30; ++frame) {
    // Keeps a value only when the label changes, so counts and paidAt stay in step, one entry per
    // payment. The first sample is taken straight after Enter, and the list starts at x4, so the
    // first piece is paid on entry without a wait.
    if (counts.empty() || counts.back() != CountText()) {
      counts.push_back(CountText());
      paidAt.push_back(Now());
    }
    mostFlying = std::max(mostFlying, Live<LeafVisualEffect>().size());
    RunFrames(1);
  }
  // The row stops at x2 because the three pieces of wood are used up, not because the player left.
  EXPECT_THAT(counts, ElementsAre("x4", "x3", "x2"));
  EXPECT_NEAR(paidAt[1] - paidAt[0], 0.1, kFrameTime);
  EXPECT_NEAR(paidAt[2] - paidAt[1], 0.1, kFrameTime);
  EXPECT_EQ(Game().GetPieceCount(PieceType::Wood), 0);
  EXPECT_EQ(Game().GetPieceCount(PieceType::Block), 4) << "only the bridge's kind is taken";
  // CurrentAmount counts up what has been paid, while the label counts down what is missing: 3
  // paid of 5 reads x2.
  EXPECT_EQ(Zone().CurrentAmount(), 3);
  EXPECT_TRUE(Shown("Zone/Lock1"));
  EXPECT_FALSE(Shown(PiecePath(0)));
  EXPECT_EQ(mostFlying, 3u) << "a token for each payment";
  Leave();

  Collect(PieceType::Wood, 2);
  Enter();
  // The earlier payments were kept: 3 and the one paid on entry make 4 of 5.
  EXPECT_EQ(CountText(), "x1");
  const std::vector<LeafVisualEffect*> flying = Live<LeafVisualEffect>();
  ASSERT_FALSE(flying.empty());
  // The newest: from above the player to above the drop point.
  EXPECT_EQ(flying.back()->Object().Name(), "WoodToken");
  // The landing point at (10, 0, 2), raised by half a unit.
  EXPECT_EQ(flying.back()->targetPosition, (engine::Vector3{10, 0.5f, 2}));
  EXPECT_NEAR(SecondsUntil([this] { return CountText() == "x0"; }), 0.1, kFrameTime);
  // The clock starts where the line before stopped, at the last payment, so the 0.3 seconds do not
  // include the 0.1 before it.
  EXPECT_NEAR(SecondsUntil([this] { return !Shown("Zone/bridgeZoneUI"); }), 0.3, kFrameTime);
  for (const char* sign : {"Zone/ZoneUi", "Zone/Lock1", "Zone/Lock2"}) EXPECT_FALSE(Shown(sign)) << sign;
  EXPECT_TRUE(Shown(PiecePath(0))) << "the first part pops up as the way opens";
  EXPECT_TRUE(Zone().IsBuilding());
}

TEST_F(BridgeBuilderZoneTest, SixPartsPopUpAFifthOfASecondApartAndTheFirstThirdAndFifthSound) {
  BridgeSetup setup;
  setup.pieces = {"p0", "p1", "p2", "p3", "p4", "p5"};
  setup.zone = R"(, "requiredAmount": 6)";
  Start(setup);
  PayAndRunToTheBuild(6);
  // The frame in which the first part shows is time zero for everything measured below. The loop
  // samples before it runs a frame, so part 0 is seen at 0.
  const double start = Now();
  std::map<int, double> shownAt;
  std::map<int, double> settledAt;
  std::map<int, float> largest;
  double dustGoneAt = -1;
  double buildEndedAt = -1;
  for (int frame = 0; frame < 60; ++frame) {
    for (int i = 0; i < 6; ++i) {
      if (!Shown(PiecePath(i))) continue;
      const float scale = PieceScale(i).x;
      if (!shownAt.contains(i)) {
        shownAt[i] = Now() - start;
        EXPECT_LT(scale, 0.5f) << "part " << i << " grows from nothing";
      }
      largest[i] = std::max(largest[i], scale);
      // Growth overshoots, so the scale passes 1 on the way up between samples. Exact equality is
      // meant to match the resting value.
      if (scale == 1.0f && !settledAt.contains(i)) settledAt[i] = Now() - start;
    }
    if (dustGoneAt < 0 && !Shown("Zone/Dust")) dustGoneAt = Now() - start;
    if (buildEndedAt < 0 && !Zone().IsBuilding()) buildEndedAt = Now() - start;
    RunFrames(1);
  }
  ASSERT_EQ(shownAt.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("part " + std::to_string(i));
    EXPECT_NEAR(shownAt[i], 0.2 * i, kFrameTime);
    // Out-back: past its size before it settles, at unit scale whatever it had.
    EXPECT_GT(largest[i], 1.0f);
    EXPECT_EQ(PieceScale(i), engine::Vector3::One());
  }
  // The sixth part appears at 5 x 0.2 = 1.0 and takes another 0.4 to settle.
  EXPECT_NEAR(settledAt[5], 1.4, kFrameTime);
  // Six steps of 0.2: the build ends one step after the last part appears, while that part is
  // still settling until 1.4.
  EXPECT_NEAR(dustGoneAt, 1.2, kFrameTime);
  // Compared without a tolerance, because the dust has to go in the very frame in which the build
  // ends.
  EXPECT_EQ(dustGoneAt, buildEndedAt);
  const std::vector<double> sounds = BuildSoundTimes();
  ASSERT_EQ(sounds.size(), 3u);
  // Parts 0, 2 and 4 appear at 0, 0.4 and 0.8, and those are the ones that sound.
  for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(sounds[k] - start, 0.4 * static_cast<double>(k), kFrameTime);
}

TEST_F(BridgeBuilderZoneTest, EachPartGetsABurstAboveItThatGoesTwoSecondsLater) {
  Start();
  PayAndRunToTheBuild(5);
  const double start = Now();
  const std::vector<engine::ParticleEffect*> first = Live<engine::ParticleEffect>();
  ASSERT_EQ(first.size(), 1u);
  // The first part stands at (20, 0, 0), and its burst 0.3 above it.
  EXPECT_EQ(first[0]->GetTransform().Position(), (engine::Vector3{20, 0.3f, 0}));
  std::vector<double> goneAt;
  std::size_t alive = 1;
  for (int frame = 0; frame < 120; ++frame) {
    RunFrames(1);
    const std::size_t now = Live<engine::ParticleEffect>().size();
    // Notes one time for each burst by which the count fell since the last frame. This works
    // because births and deaths do not overlap: the fifth burst comes at 0.8 and the first goes at
    // 2.0, so a new one cannot hide a loss.
    for (std::size_t k = now; k < alive; ++k) goneAt.push_back(Now() - start);
    alive = now;
  }
  ASSERT_EQ(goneAt.size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(goneAt[k], 2.0 + 0.2 * static_cast<double>(k), kFrameTime);
}

TEST_F(BridgeBuilderZoneTest, AHoleInThePartsCostsNoWaitAndTheSoundsKeepToArrayPositions) {
  // Lock2 is not set either: the way opens without it.
  BridgeSetup setup;
  setup.pieces = {"p0", "null", "p2", "p3", "p4"};
  setup.signs = {"bridgeZoneUI", "ZoneUi", "Lock1"};
  Start(setup);
  PayAndRunToTheBuild(5);
  const double start = Now();
  std::map<int, double> shownAt;
  for (int frame = 0; frame < 40; ++frame) {
    // Part 1 is left out because the list has null in its place: the zone never hides it, so it
    // would count as shown from the start.
    for (int i : {0, 2, 3, 4}) {
      if (Shown(PiecePath(i)) && !shownAt.contains(i)) shownAt[i] = Now() - start;
    }
    RunFrames(1);
  }
  EXPECT_EQ(PieceScale(1), (engine::Vector3{2, 2, 2})) << "a part the list does not name is left alone";
  EXPECT_NEAR(shownAt[0], 0.0, kFrameTime);
  // At 0.2 and not 0.4, since the hole at position 1 uses up no step.
  EXPECT_NEAR(shownAt[2], 0.2, kFrameTime);
  EXPECT_NEAR(shownAt[3], 0.4, kFrameTime);
  EXPECT_NEAR(shownAt[4], 0.6, kFrameTime);
  const std::vector<double> sounds = BuildSoundTimes();
  ASSERT_EQ(sounds.size(), 3u) << "positions 0, 2 and 4: parts 0, 2 and 4";
  // Position 2 sounds at 0.2 and position 4 at 0.6; position 3 at 0.4 is silent. Counting only the
  // parts that exist would make part 3 the third one and give sounds at 0 and 0.4.
  EXPECT_NEAR(sounds[1] - start, 0.2, kFrameTime);
  EXPECT_NEAR(sounds[2] - start, 0.6, kFrameTime);
  EXPECT_FALSE(Zone().IsBuilding());
  EXPECT_FALSE(Shown("Zone/Lock1"));
}

TEST_F(BridgeBuilderZoneTest, AVisitWithNothingTheZoneTakesChangesNothing) {
  struct Case {
    const char* name;
    std::string zone;
    PieceType carried;
  };
  // Five pieces would cover the price in number, so it is the kind that is refused. Ore is not
  // taken even by a zone that asks for it.
  const std::vector<Case> cases{
      {"wood bridge, leaves in the bag", "", PieceType::Block},
      {"ore bridge, ore in the bag", R"(, "requiredType": "Ore")", PieceType::Ore},
  };
  for (const Case& visit : cases) {
    SCOPED_TRACE(visit.name);
    BridgeSetup setup;
    setup.zone = visit.zone;
    // Loads the stage anew, so the second case does not build on the first one's visit.
    Start(setup);
    Collect(visit.carried, 5);
    Enter();
    RunSeconds(2);
    EXPECT_EQ(Zone().CurrentAmount(), 0);
    EXPECT_EQ(CountText(), "x5");
    EXPECT_EQ(Game().GetPieceCount(visit.carried), 5);
    EXPECT_TRUE(Shown("Zone/bridgeZoneUI"));
    EXPECT_FALSE(Shown(PiecePath(0)));
    EXPECT_TRUE(Live<LeafVisualEffect>().empty());
  }
}

TEST_F(BridgeBuilderZoneTest, ABuiltBridgeIgnoresLaterVisits) {
  Start();
  PayAndRunToTheBuild(5);
  // Five steps of 0.2 end the build after one second, so two seconds leave room for the last part
  // to settle.
  RunSeconds(2);
  ASSERT_FALSE(Zone().IsBuilding());
  // Counted before the second visit, so that a sound from a repeated build would show as a
  // difference.
  const std::size_t sounds = BuildSoundTimes().size();
  Leave();
  Collect(PieceType::Wood, 4);
  Enter();
  RunSeconds(2);
  EXPECT_EQ(Game().GetPieceCount(PieceType::Wood), 4);
  EXPECT_EQ(CountText(), "x0");
  EXPECT_EQ(BuildSoundTimes().size(), sounds);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(PieceScale(i), engine::Vector3::One()) << "part " << i;
}

// A second visit while the first still pays runs a second payment beside
// it; the bridge is still built only once, not popped up a second time.
TEST_F(BridgeBuilderZoneTest, TwoVisitsPayingSideBySideBuildTheBridgeOnce) {
  Start();
  // Twice the price, so that two payments running on unchecked would have wood enough to take more
  // than 5.
  Collect(PieceType::Wood, 10);
  Enter();
  Leave();
  Enter();
  std::size_t mostBursts = 0;
  for (int frame = 0; frame < 90; ++frame) {
    // The bursts outlive the whole build, so all five are alive together at some point. A second
    // pop-up of any part would push the peak above 5.
    mostBursts = std::max(mostBursts, Live<engine::ParticleEffect>().size());
    RunFrames(1);
  }
  EXPECT_EQ(mostBursts, 5u) << "one pop-up for each part";
  EXPECT_EQ(Game().GetPieceCount(PieceType::Wood), 5) << "together they pay the price and no more";
  EXPECT_EQ(Zone().CurrentAmount(), 5);
  // Three sounds belong to one build of five parts; a repeated build would add more.
  EXPECT_EQ(BuildSoundTimes().size(), 3u);
}

}  // namespace
}  // namespace game::testing
