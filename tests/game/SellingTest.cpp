/*
 * Checks the game manager's side of a sale on a stage built from JSON text: pieces leaving the
 * bag, tokens flying to the zone, and gold reaching the total and its labels. Selling pieces in
 * bulk only removes them and launches a token, while selling a single leaf also pays. Gold from a
 * reward waits for an animation event to call back into the manager, or is paid at once when no
 * effect is set. A test loads the stage, acts through the manager, then runs simulated time before
 * reading what depends on flights, animation or the counting label.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/TextLabel.h"
#include "game/GameManager.h"
#include "game/GameStage.h"
#include "presentation/LeafVisualEffect.h"

namespace game::testing {
namespace {

// Carries its own trailing comma because it is spliced in front of another key. Passing an empty
// string instead drops the key and still leaves valid JSON.
const std::string kRewardEffect = R"("goldUIEffectPrefab": "#reward", )";

// A player at (2, 0, 0), a selling zone's point at (10, 0, 5), the token
// pools, the gold label, the gain label and the two gold effects.
std::string SellingStage(const std::string& rewardEffect = kRewardEffect) {
  // The reward's clip links back to the manager by index: the event at 0.5 s relays call 0,
  // GetGold, and the one at 1 s relays call 1, OffGoldEffect. Reordering the calls or moving the
  // events breaks the timed checks below.
  return GameStage(R"([
  {"name": "Pool", "components": [{"type": "ObjectPoolManager", "pools": [
    {"tag": "LeafVisual", "prefab": "#leafToken", "size": 2},
    {"tag": "WoodVisual", "prefab": "#woodToken", "size": 2},
    {"tag": "OreVisual", "prefab": "#oreToken", "size": 2}]}]},
  {"name": "Canvas", "components": [{"type": "ElementRect"}, {"type": "Canvas"}], "children": [
    {"name": "Gold", "id": "gold", "components": [{"type": "ElementRect"}, {"type": "TextLabel"}]},
    {"name": "Gain", "id": "gain", "active": false, "components": [{"type": "ElementRect"}, {"type": "TextLabel"}]},
    {"name": "Reward", "id": "reward", "active": false, "components": [{"type": "ElementRect"},
      {"type": "Animator", "controller": "reward"},
      {"type": "CallRelay", "calls": [{"target": "Game", "operation": "GetGold"},
                                      {"target": "Game", "operation": "OffGoldEffect"}]}]},
    {"name": "Sale", "id": "sale", "active": false, "components": [{"type": "ElementRect"}]}]},
  {"name": "GainEffect", "components": [{"type": "GoldTextEffect", "gainText": "#gain"}]},
  {"name": "Game", "components": [{"type": "GameManager", "GoldText": "#gold", "playerTransform": "#player",
    "leafEffectPrefab": "#flyingLeaf", )" +
                       rewardEffect + R"("goldUIEffectPrefab2": "#sale"}]},
  {"name": "Player", "id": "player", "position": [2, 0, 0]},
  {"name": "Zone", "id": "zone", "position": [10, 0, 5]}
])",
                   R"("assets": {"controllers": {"reward": {
    "states": [{"name": "Play", "length": 1, "looping": true, "events": [
      {"time": 0.5, "operation": "Relay", "argument": 0}, {"time": 1, "operation": "Relay", "argument": 1}]}],
    "defaultState": "Play"}}},
  "templates": [
    {"name": "LeafToken", "id": "leafToken", "tag": "LeafVisual", "components": [{"type": "LeafVisualEffect"}]},
    {"name": "WoodToken", "id": "woodToken", "tag": "WoodVisual", "components": [{"type": "LeafVisualEffect"}]},
    {"name": "OreToken", "id": "oreToken", "tag": "OreVisual", "components": [{"type": "LeafVisualEffect"}]},
    {"name": "FlyingLeaf", "id": "flyingLeaf", "tag": "FlyingLeaf", "components": [{"type": "LeafVisualEffect"}]}
  ], )");
}

// These repeat the positions written in the stage text, so both have to change together.
const engine::Vector3 kPlayer{2, 0, 0};
const engine::Vector3 kZone{10, 0, 5};
const engine::Vector3 kUp{0, 1, 0};

class SellingTest : public GameStageTest {
 protected:
  void Start(const std::string& stage = SellingStage()) {
    Load(stage);
    RunFrames(1);
  }
  GameManager& Game() { return Get<GameManager>("Game"); }
  engine::SceneObject* Zone() { return &Find("Zone"); }
  // The tests expect this to count tokens in flight, so idle tokens waiting in a pool must not
  // appear in the result.
  std::vector<engine::SceneObject*> Flying(const std::string& tag) { return engine_.GetScene().FindAllWithTag(tag); }
  void Collect(PieceType type, int count) {
    for (int i = 0; i < count; ++i) Game().CollectPiece(type);
  }
  std::string Label(std::string_view path) { return Get<engine::TextLabel>(path).text; }
  // Flights over, the gold label done counting.
  void Settle() { RunSeconds(1); }
};

TEST_F(SellingTest, ASaleTakesWhatThereIsAndSendsOneToken) {
  Start();
  // One row per sale: the amount sold is the smaller of held and asked, and a token flies only if
  // something was sold and a zone was given. With 25 wood held and 10 asked, 10 are sold, 15 stay,
  // and a single token flies rather than ten.
  const struct {
    const char* what;
    PieceType type;
    int held;
    int asked;
    bool zone;
    int sold;
    const char* token;  // null: nothing flies
  } cases[] = {
      {"more than held", PieceType::Block, 3, 5, true, 3, "LeafVisual"},
      {"some of many", PieceType::Wood, 25, 10, true, 10, "WoodVisual"},
      {"nothing asked", PieceType::Wood, 4, 0, true, 0, nullptr},
      {"none held", PieceType::Block, 0, 2, true, 0, nullptr},
      {"ore", PieceType::Ore, 2, 2, true, 2, "OreVisual"},
      {"no zone point", PieceType::Wood, 5, 2, false, 2, nullptr},
      {"no such kind", static_cast<PieceType>(3), 0, 2, true, 0, nullptr},
  };
  // The rows share one loaded stage, so each must leave an empty bag and no token in the air for
  // the next.
  for (const auto& c : cases) {
    Collect(c.type, c.held);
    EXPECT_EQ(Game().SellPiece(c.type, c.asked, c.zone ? Zone() : nullptr), c.sold) << c.what;
    EXPECT_EQ(Game().GetPieceCount(c.type), c.held - c.sold) << c.what;
    for (const char* tag : {"LeafVisual", "WoodVisual", "OreVisual"}) {
      const auto flying = Flying(tag);
      const bool expected = c.token != nullptr && std::string(c.token) == tag;
      ASSERT_EQ(flying.size(), expected ? 1u : 0u) << c.what << " " << tag;
      if (!expected) continue;
      // The token starts three units above the player, at (2, 3, 0), and aims one unit above the
      // zone's point, at (10, 1, 5).
      EXPECT_EQ(flying[0]->GetTransform().Position(), kPlayer + kUp * 3) << c.what;
      EXPECT_EQ(flying[0]->GetComponent<LeafVisualEffect>()->targetPosition, kZone + kUp) << c.what;
    }
    EXPECT_EQ(Game().Gold(), 0) << "the zone pays, not the sale: " << c.what;
    // More than any row holds, so it clears what the sale left, such as the 15 wood of the second
    // row.
    Game().DecreasePieceCount(c.type, 1000);
    Settle();
  }
}

TEST_F(SellingTest, ALeafSoldAloneIsPaidAtOnce) {
  Start();
  // With an empty bag the call must neither pay nor launch anything.
  Game().SellLeaf(Zone());
  EXPECT_EQ(Game().Gold(), 0);
  EXPECT_TRUE(Flying("FlyingLeaf").empty());

  Collect(PieceType::Block, 2);
  Game().SellLeaf(Zone());
  EXPECT_EQ(Game().GetPieceCount(PieceType::Block), 1);
  EXPECT_EQ(Game().Gold(), 1);
  const auto flying = Flying("FlyingLeaf");
  ASSERT_EQ(flying.size(), 1u);
  // A leaf sold alone starts one unit above the player, not three as in a bulk sale.
  EXPECT_EQ(flying[0]->GetTransform().Position(), kPlayer + kUp);
  EXPECT_EQ(flying[0]->GetComponent<LeafVisualEffect>()->targetPosition, kZone + kUp);
  Settle();
  EXPECT_EQ(Label("Canvas/Gold"), "1");
}

// The reward effect as an author builds it: its animation pays half way
// and hides it at its end.
TEST_F(SellingTest, TheRewardEffectPaysWhenItsAnimationSaysSo) {
  Start();
  // The second round shows that the effect can be played again after it was hidden.
  for (const int amount : {30, 20}) {
    const int before = Game().Gold();
    Game().PlayGoldEffect(amount);
    EXPECT_TRUE(Find("Canvas/Reward").ActiveSelf());
    // The checks straddle the clip's events: 0.4 s is before the payment at 0.5 s, 0.6 s is after
    // it, and 1.05 s is past the hiding at 1 s.
    RunSeconds(0.4);
    EXPECT_EQ(Game().Gold(), before) << amount;
    RunSeconds(0.2);
    EXPECT_EQ(Game().Gold(), before + amount);
    EXPECT_EQ(Label("Canvas/Gain"), "+" + std::to_string(amount) + " Gold!");
    RunSeconds(0.45);
    EXPECT_FALSE(Find("Canvas/Reward").ActiveSelf());
  }
  Settle();
  EXPECT_EQ(Label("Canvas/Gold"), "50");
  // Nothing waits any more: a second payment is of nothing.
  Game().GetGold();
  EXPECT_EQ(Game().Gold(), 50);
  EXPECT_EQ(Label("Canvas/Gain"), "+0 Gold!");
  // A second reward before the first is paid takes its place.
  Game().PlayGoldEffect(30);
  // Only the 5 is still owed, so the total goes from 50 to 55; adding both rewards would give 85.
  Game().PlayGoldEffect(5);
  Game().GetGold();
  EXPECT_EQ(Game().Gold(), 55);
}

TEST_F(SellingTest, WithoutARewardEffectTheGoldIsPaidAtOnce) {
  Start(SellingStage(""));
  Game().PlayGoldEffect(30);
  EXPECT_EQ(Game().Gold(), 30);
  EXPECT_EQ(Label("Canvas/Gain"), "+30 Gold!");
  EXPECT_TRUE(Find("Canvas/Gain").ActiveSelf());
  // The total is already 30 here, but the label is still counting up and must show a value
  // strictly between the old and new totals.
  RunSeconds(0.3);
  const int counting = std::stoi(Label("Canvas/Gold"));
  EXPECT_GT(counting, 0);
  EXPECT_LT(counting, 30);
  Settle();
  EXPECT_EQ(Label("Canvas/Gold"), "30");
}

}  // namespace
}  // namespace game::testing
