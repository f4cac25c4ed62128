#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "game/GameManager.h"
#include "game/GameStage.h"
#include "presentation/LeafVisualEffect.h"
#include "zones/SellingZone.h"
#include "zones/ZoneVisitTest.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A zone at x = 10 with its signs, a player that is moved in and out, the
// pools of flying tokens and a gain label. `zone` adds to the zone's fields.
std::string SellingStage(const std::string& zone) {
  return GameStage(R"([
  {"name": "Game", "components": [
    {"type": "GameManager", "playerTransform": "#player"},
    {"type": "ObjectPoolManager", "pools": [
      {"tag": "LeafVisual", "prefab": "#token", "size": 4},
      {"tag": "WoodVisual", "prefab": "#token", "size": 4}]}]},
  {"name": "Audio", "components": [
    {"type": "AudioManager", "sfxSource": "#sfx", "sfxClips": ["tick", "tick", "tick", "payout"]}],
   "children": [{"name": "Effects", "id": "sfx", "components": [{"type": "SoundSource"}]}]},
  {"name": "Canvas", "components": [{"type": "ElementRect"}, {"type": "Canvas"}], "children": [
    {"name": "Gain", "id": "gain", "components": [{"type": "ElementRect"}, {"type": "TextLabel"},
                                                  {"type": "GoldTextEffect", "gainText": "#gain"}]}]},
  {"name": "Zone", "position": [10, 0, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3], "center": [0, 1.5, 0]},
    {"type": "SellingZone", "target": "#landing", "OpenCntText": "#count", "FireObj": "#fire",
     "FireStartObj": "#ignition", "SellingUI": "#sign")" +
                       zone + R"(}], "children": [
      {"name": "Landing", "id": "landing", "position": [0, 0, 2]},
      {"name": "Fire", "id": "fire"}, {"name": "Ignition", "id": "ignition"},
      {"name": "Sign", "id": "sign", "children": [
        {"name": "Count", "id": "count", "components": [{"type": "TextLabel"}]}]}]},
  {"name": "Player", "id": "player", "tag": "Player", "position": [0, 1, 0],
   "components": [{"type": "CharacterMover"}]}
])",
                   R"("assets": {"sounds": {"tick": {"synth": {"duration": 0.1}},
                                   "payout": {"synth": {"duration": 0.3, "frequency": 880}}}},
     "templates": [{"name": "Token", "id": "token", "components": [{"type": "LeafVisualEffect"}]}], )");
}

const std::string kOpen = R"(, "unlockFromStart": true)";

// What one step of a sale took from the bag.
struct Step {
  int block;
  int wood;
  bool operator==(const Step&) const = default;
};

void PrintTo(const Step& step, std::ostream* out) { *out << "{" << step.block << " block, " << step.wood << " wood}"; }

class SellingZoneTest : public ZoneVisitTest {
 protected:
  void Start(const std::string& zone) {
    Load(SellingStage(zone));
    RunFrames(1);
  }
  SellingZone& Zone() { return Get<SellingZone>("Zone"); }
  // Tokens in flight, out of the pools.
  int FlyingTokens() { return static_cast<int>(Live<LeafVisualEffect>().size()); }
  int Bag() { return Game().GetPieceCount(PieceType::Block) + Game().GetPieceCount(PieceType::Wood); }
  std::string CountText() { return Get<engine::TextLabel>("Zone/Sign/Count").text; }
  int PayoutSounds() {
    int count = 0;
    for (const engine::AudioEvent& event : engine_.GetAudio().Recorder()->Events()) {
      count += event.kind == engine::AudioEventKind::Start && event.clip == "payout" ? 1 : 0;
    }
    return count;
  }

  // What each frame of the sale took from the bag, from the frame of the
  // entry until the sale is over.
  std::vector<Step> SellFrameByFrame() {
    std::vector<Step> steps;
    int block = Game().GetPieceCount(PieceType::Block);
    int wood = Game().GetPieceCount(PieceType::Wood);
    Enter();
    for (int frame = 0; frame < 120; ++frame) {
      const Step taken{block - Game().GetPieceCount(PieceType::Block), wood - Game().GetPieceCount(PieceType::Wood)};
      if (taken.block != 0 || taken.wood != 0) steps.push_back(taken);
      block = Game().GetPieceCount(PieceType::Block);
      wood = Game().GetPieceCount(PieceType::Wood);
      if (!Zone().IsSelling()) break;
      RunFrames(1);
    }
    return steps;
  }
};

struct SaleCase {
  int block;
  int wood;
  std::vector<Step> steps;
};

TEST_F(SellingZoneTest, ASaleTakesAtMostTenStepsBlockFirstAndPaysOneGoldAPieceAtTheEnd) {
  const auto ones = [](int count, Step step) { return std::vector<Step>(static_cast<std::size_t>(count), step); };
  std::vector<SaleCase> cases{
      {3, 4, ones(3, {1, 0})},
      {25, 0, ones(5, {3, 0})},
      {1500, 0, ones(10, {150, 0})},
  };
  for (const auto& step : ones(4, {0, 1})) cases[0].steps.push_back(step);
  for (const auto& step : ones(5, {2, 0})) cases[1].steps.push_back(step);
  // A step that runs out of Block goes on with Wood.
  cases.push_back({2, 3, {{1, 0}, {1, 0}, {0, 1}, {0, 1}, {0, 1}}});
  cases.push_back({11, 9, {{2, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0}, {1, 1}, {0, 2}, {0, 2}, {0, 2}, {0, 2}}});
  for (const SaleCase& sale : cases) {
    SCOPED_TRACE(std::to_string(sale.block) + " block, " + std::to_string(sale.wood) + " wood");
    Start(kOpen);
    Collect(PieceType::Block, sale.block);
    Collect(PieceType::Wood, sale.wood);
    const int soundsBefore = PayoutSounds();
    EXPECT_THAT(SellFrameByFrame(), ElementsAreArray(sale.steps));
    // Still in the air when the sale ends: one from the pool for each kind a step sold.
    int tokens = 0;
    for (const Step& step : sale.steps) tokens += (step.block > 0 ? 1 : 0) + (step.wood > 0 ? 1 : 0);
    EXPECT_EQ(FlyingTokens(), tokens);
    EXPECT_EQ(Bag(), 0);
    EXPECT_EQ(Game().Gold(), sale.block + sale.wood);
    EXPECT_EQ(PayoutSounds() - soundsBefore, 1);
    EXPECT_EQ(Get<engine::TextLabel>("Canvas/Gain").text, "+" + std::to_string(sale.block + sale.wood) + " Gold!");
  }
}

TEST_F(SellingZoneTest, TheGoldComesAfterTheWaitOfTheLastStep) {
  Start(kOpen);
  Collect(PieceType::Block, 1500);
  Enter();  // the first step is taken in this frame's trigger step
  const double start = engine_.GetTime().Now();
  while (Game().Gold() == 0 && engine_.GetTime().Now() - start < 2) RunFrames(1);
  // Ten waits of 0.05 s, each reaching the next frame of 1/30 s past it.
  EXPECT_NEAR(engine_.GetTime().Now() - start, 10 * 2 * kFrameTime, 1e-4);
  EXPECT_EQ(Game().Gold(), 1500);
}

TEST_F(SellingZoneTest, OnlyOreOrAnEmptyBagSellsNothing) {
  Start(kOpen);
  Collect(PieceType::Ore, 4);
  Enter();
  RunSeconds(1);
  EXPECT_FALSE(Zone().IsSelling());
  EXPECT_EQ(Game().GetOreCount(), 4);
  EXPECT_EQ(Game().Gold(), 0);
  EXPECT_EQ(PayoutSounds(), 0);
}

TEST_F(SellingZoneTest, OneSalePerVisitAndLeavingDoesNotStopIt) {
  Start(kOpen);
  Collect(PieceType::Block, 20);
  Enter();
  RunFrames(3);
  Leave();
  RunSeconds(1);
  EXPECT_EQ(Game().Gold(), 20);
  // Back in: a new sale; staying after it sells nothing more.
  Enter();
  Collect(PieceType::Wood, 5);
  RunSeconds(1);
  EXPECT_EQ(Bag(), 5);
  Leave();
  Enter();
  RunSeconds(1);
  EXPECT_EQ(Bag(), 0);
  EXPECT_EQ(Game().Gold(), 25);
}

TEST_F(SellingZoneTest, ALockedZoneTakesItsPricePieceByPieceOverVisitsThenLightsItsFire) {
  Start(R"(, "unlockPieceAmount": 5)");
  EXPECT_FALSE(Zone().isUnlocked);
  EXPECT_FALSE(Shown("Zone/Fire"));
  EXPECT_FALSE(Shown("Zone/Ignition"));
  EXPECT_TRUE(Shown("Zone/Sign"));
  EXPECT_EQ(CountText(), "x5");

  Collect(PieceType::Block, 3);
  Collect(PieceType::Wood, 2);
  std::vector<std::string> counts;
  Enter();
  int mostFlying = 0;
  for (int frame = 0; frame < 30; ++frame) {
    if (counts.empty() || counts.back() != CountText()) counts.push_back(CountText());
    mostFlying = std::max(mostFlying, FlyingTokens());
    RunFrames(1);
  }
  EXPECT_THAT(counts, ElementsAre("x4", "x3", "x2"));
  EXPECT_EQ(mostFlying, 3) << "one token from the pool for each payment";
  RunSeconds(0.5);
  EXPECT_EQ(FlyingTokens(), 0) << "each token lands and goes back to its pool";
  EXPECT_EQ(Game().GetPieceCount(PieceType::Block), 0);
  EXPECT_EQ(Game().GetPieceCount(PieceType::Wood), 2);  // another kind is not taken
  EXPECT_FALSE(Zone().isUnlocked);
  Leave();

  Collect(PieceType::Block, 4);
  Enter();
  EXPECT_EQ(CountText(), "x1");
  EXPECT_NEAR(SecondsUntil([this] { return CountText() == "x0"; }), 0.1, kFrameTime);
  EXPECT_EQ(Zone().CurrentUnlockAmount(), 5);
  // From the last payment: the sign goes at 0.6 s, the ignition shows at
  // 0.8 s and the fire at 1.3 s.
  EXPECT_NEAR(SecondsUntil([this] { return Zone().isUnlocked; }), 0.6, kFrameTime);
  EXPECT_FALSE(Shown("Zone/Sign"));
  EXPECT_FALSE(Shown("Zone/Ignition"));
  EXPECT_NEAR(SecondsUntil([this] { return Shown("Zone/Ignition"); }), 0.2, kFrameTime);
  EXPECT_FALSE(Shown("Zone/Fire"));
  EXPECT_NEAR(SecondsUntil([this] { return Shown("Zone/Fire"); }), 0.5, kFrameTime);
  // The paying visit sold nothing; the next one does.
  EXPECT_EQ(Game().GetPieceCount(PieceType::Block), 2);
  EXPECT_EQ(Game().Gold(), 0);
  Leave();
  Enter();
  RunSeconds(1);
  EXPECT_EQ(Bag(), 0);
  EXPECT_EQ(Game().Gold(), 4);
}

TEST_F(SellingZoneTest, AZoneOpenFromTheStartShowsItsFireAndSellsAtTheFirstVisit) {
  for (const char* open : {R"(, "unlockFromStart": true)", R"(, "hasUnlockCondition": false)"}) {
    SCOPED_TRACE(open);
    Start(open);
    EXPECT_TRUE(Zone().isUnlocked);
    EXPECT_TRUE(Shown("Zone/Fire"));
    EXPECT_FALSE(Shown("Zone/Sign"));
    Collect(PieceType::Wood, 3);
    Enter();
    RunSeconds(1);
    EXPECT_EQ(Game().Gold(), 3);
  }
}

TEST_F(SellingZoneTest, AnOreUnlockNeverOpens) {
  Start(R"(, "unlockPieceType": "Ore", "unlockPieceAmount": 1)");
  Collect(PieceType::Ore, 3);
  Enter();
  RunSeconds(2);
  EXPECT_FALSE(Zone().isUnlocked);
  EXPECT_EQ(Game().GetOreCount(), 3);
  EXPECT_EQ(CountText(), "x1");
}

// Pieces that left the bag are paid for even when the zone goes away before
// its last step.
TEST_F(SellingZoneTest, AZoneHiddenDuringASalePaysForWhatItTook) {
  Start(kOpen);
  Collect(PieceType::Block, 30);
  Enter();
  RunFrames(4);
  const int taken = 30 - Bag();
  ASSERT_GT(taken, 0);
  ASSERT_LT(taken, 30);
  Find("Zone").SetActive(false);
  RunFrames(1);
  EXPECT_EQ(Game().Gold(), taken);
  Find("Zone").SetActive(true);
  Leave();
  Enter();
  RunSeconds(1);
  EXPECT_EQ(Game().Gold(), 30);
}

}  // namespace
}  // namespace game::testing
