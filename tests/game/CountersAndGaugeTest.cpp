/*
 * Changes the game manager's piece counts, bag size or weapon level, runs frames and compares what
 * the interface then shows. Tests run at least one frame between a change and its check, because
 * the interface takes up new values in a frame. The gauge's value lags further: tweens move it
 * over time, so checks on it run longer. A helper repeats the tween arithmetic to predict that
 * value part way through a fill.
 */
#include <gmock/gmock.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/GameManager.h"
#include "game/GameStage.h"

namespace game::testing {
namespace {

// The always-visible interface: three counters, the bag gauge with its
// fill, text and mark, and the weapon panel with its locks.
const std::string kInterface = GameStage(R"([
  {"name": "Canvas", "components": [{"type": "ElementRect"}, {"type": "Canvas"}], "children": [
    {"name": "Leaf", "id": "leafObj", "components": [{"type": "ElementRect"}], "children": [
      {"name": "Label", "id": "leaf", "components": [{"type": "ElementRect"}, {"type": "TextLabel", "text": "?"}]}]},
    {"name": "Wood", "id": "woodObj", "components": [{"type": "ElementRect"}], "children": [
      {"name": "Label", "id": "wood", "components": [{"type": "ElementRect"}, {"type": "TextLabel", "text": "?"}]}]},
    {"name": "Ore", "id": "oreObj", "components": [{"type": "ElementRect"}], "children": [
      {"name": "Label", "id": "ore", "components": [{"type": "ElementRect"}, {"type": "TextLabel", "text": "?"}]}]},
    {"name": "Gauge", "id": "gauge", "components": [{"type": "ElementRect"}, {"type": "Slider"}], "children": [
      {"name": "Fill", "id": "fill", "components": [{"type": "ElementRect"}, {"type": "Image"}]}]},
    {"name": "Count", "id": "count", "components": [{"type": "ElementRect"}, {"type": "TextLabel"}]},
    {"name": "Full", "id": "full", "active": false, "components": [{"type": "ElementRect"}]},
    {"name": "Weapon", "id": "weapon", "components": [{"type": "ElementRect"}, {"type": "Image"}]},
    {"name": "Level", "id": "level", "components": [{"type": "ElementRect"}, {"type": "TextLabel"}]},
    {"name": "Lock0", "id": "lock0", "components": [{"type": "ElementRect"}]},
    {"name": "Lock1", "id": "lock1", "components": [{"type": "ElementRect"}]},
    {"name": "Lock2", "id": "lock2", "components": [{"type": "ElementRect"}]}
  ]},
  {"name": "Game", "components": [{"type": "GameManager",
    "LeafText": "#leaf", "WoodText": "#wood", "OreText": "#ore",
    "LeafTextObj": "#leafObj", "WoodTextObj": "#woodObj", "OreTextObj": "#oreObj",
    "BagSlider": "#gauge", "BagGage": "#fill", "BagCntText": "#count", "BagFull": "#full",
    "CanvasLocks": ["#lock0", "#lock1", "#lock2"], "WeaponImage": "#weapon",
    "WeaponSprites": ["axe0", "axe1", "axe2", "axe3"], "WeaponLevel": "#level"}]}
])",
                                         R"("assets": {"pictures": {
    "axe0": {"color": [0.1, 0, 0]}, "axe1": {"color": [0.2, 0, 0]},
    "axe2": {"color": [0.3, 0, 0]}, "axe3": {"color": [0.4, 0, 0]}}}, )");

// The band between yellow and red, for which the tests have no named colour to use.
const engine::Color kOrange{1.0f, 0.5f, 0.0f, 1.0f};

// Each accessor looks its object up anew by its path in the stage, so renaming an object in the
// JSON breaks the paths used here.
class CountersAndGaugeTest : public GameStageTest {
 protected:
  // The frame lets the interface replace what the stage holds at first: the counters are active
  // there with a ? as text, yet must be hidden while their count is 0.
  void SetUp() override {
    Load(kInterface);
    RunFrames(1);
  }
  GameManager& Game() { return Get<GameManager>("Game"); }
  engine::Slider& Gauge() { return Get<engine::Slider>("Canvas/Gauge"); }
  engine::Color FillColour() { return Get<engine::Image>("Canvas/Gauge/Fill").color; }
  std::string Text(std::string_view path) { return Get<engine::TextLabel>(path).text; }
  // Works for hidden objects too: the full mark starts inactive and is still found by its path.
  bool Shown(std::string_view path) { return Find(path).ActiveSelf(); }
  void Collect(PieceType type, int count) {
    for (int i = 0; i < count; ++i) Game().CollectPiece(type);
  }
  // Half leaves, half wood: both fill the bag alike.
  void FillTo(int pieces) {
    // Empties both stocks whatever they held, up to 1000 each. This relies on a count stopping at
    // 0 instead of going negative. Ore is left as it is.
    Game().DecreasePieceCount(PieceType::Block, 1000);
    Game().DecreasePieceCount(PieceType::Wood, 1000);
    Collect(PieceType::Block, pieces / 2);
    // Wood takes the odd piece: 11 becomes 5 leaves and 6 wood.
    Collect(PieceType::Wood, pieces - pieces / 2);
  }
  std::vector<bool> Locks() { return {Shown("Canvas/Lock0"), Shown("Canvas/Lock1"), Shown("Canvas/Lock2")}; }
  // A non-owning pointer, meant for checking that the panel shows the very picture held in
  // WeaponSprites, not just one that looks the same.
  const engine::Picture* WeaponPicture() { return Get<engine::Image>("Canvas/Weapon").picture.get(); }
};

// The rows stand on both sides of the band edges. With room for 40, 11 pieces are 27.5% and green,
// 12 are 30% and yellow, 24 are 60% and orange, 31 are 77.5% and still orange, 32 are 80% and red.
TEST_F(CountersAndGaugeTest, TheGaugeIsColouredByFillAndMarksANearlyFullBag) {
  const struct {
    int pieces;
    engine::Color colour;
    // Whether the full mark shows; it comes on together with red, well before the bag is really
    // full.
    bool marked;
  } rows[] = {
      {0, engine::Color::Green(), false},
      {11, engine::Color::Green(), false},
      {12, engine::Color::Yellow(), false},
      {24, kOrange, false},
      {31, kOrange, false},
      {32, engine::Color::Red(), true},
      {40, engine::Color::Red(), true},
  };
  for (const auto& row : rows) {
    // FillTo empties the bag first, so the rows do not add up although they share one stage.
    FillTo(row.pieces);
    RunFrames(1);
    EXPECT_EQ(Text("Canvas/Count"), std::to_string(row.pieces) + "/40") << row.pieces;
    EXPECT_EQ(FillColour(), row.colour) << row.pieces;
    EXPECT_EQ(Shown("Canvas/Full"), row.marked) << row.pieces;
  }
}

TEST_F(CountersAndGaugeTest, OreCountsApartFromTheGauge) {
  FillTo(11);
  Collect(PieceType::Ore, 25);
  // Long enough for the gauge's tweens to settle; the label and colour would need only a frame.
  RunSeconds(0.5);
  EXPECT_EQ(Text("Canvas/Ore/Label"), "25");
  EXPECT_EQ(Text("Canvas/Count"), "11/40");
  EXPECT_EQ(FillColour(), engine::Color::Green());
  EXPECT_NEAR(Gauge().Value(), 11, 1e-3);
}

TEST_F(CountersAndGaugeTest, ABagOverfilledByTheBuffShowsMoreThanItHolds) {
  FillTo(50);
  RunSeconds(0.5);
  EXPECT_EQ(Text("Canvas/Count"), "50/40");
  EXPECT_EQ(FillColour(), engine::Color::Red());
  EXPECT_TRUE(Shown("Canvas/Full"));
  // The slider's range stays at the capacity, while the label above shows the true count.
  EXPECT_EQ(Gauge().MaxValue(), 40);
  EXPECT_EQ(Gauge().Value(), 40);  // aimed at 50, held at the top
}

TEST_F(CountersAndGaugeTest, ACounterShowsFromItsFirstPiece) {
  EXPECT_FALSE(Shown("Canvas/Leaf"));
  EXPECT_FALSE(Shown("Canvas/Wood"));
  EXPECT_FALSE(Shown("Canvas/Ore"));
  Game().CollectPiece(PieceType::Wood);
  RunFrames(1);
  EXPECT_TRUE(Shown("Canvas/Wood"));
  EXPECT_EQ(Text("Canvas/Wood/Label"), "1");
  EXPECT_FALSE(Shown("Canvas/Leaf"));
  // Takes the count from 1 back to 0, which must hide the counter again.
  Game().DecreasePieceCount(PieceType::Wood);
  RunFrames(1);
  EXPECT_FALSE(Shown("Canvas/Wood"));
}

TEST_F(CountersAndGaugeTest, TheWeaponPanelShowsTheLevelAndLocksWhatIsStillToCome) {
  EXPECT_THAT(Locks(), ::testing::ElementsAre(true, true, true));
  EXPECT_EQ(Text("Canvas/Level"), "LV.1");
  Game().weaponLevel = 2;
  RunFrames(1);
  // Level 2 opens the locks with index 0 and 1; the label counts from 1 and so reads LV.3.
  EXPECT_THAT(Locks(), ::testing::ElementsAre(false, false, true));
  EXPECT_EQ(WeaponPicture(), Game().WeaponSprites[2].get());
  EXPECT_EQ(Text("Canvas/Level"), "LV.3");
  // A level beyond the panel leaves the locks and the picture as they were.
  Game().weaponLevel = 7;
  RunFrames(1);
  EXPECT_THAT(Locks(), ::testing::ElementsAre(false, false, true));
  EXPECT_EQ(WeaponPicture(), Game().WeaponSprites[2].get());
  // The label's count stops at the top of int.
  Game().weaponLevel = INT_MAX;
  RunFrames(1);
  // The label shows the level plus one, which would overflow here, so it must stay at 2147483647.
  EXPECT_EQ(Text("Canvas/Level"), "LV.2147483647");
}

TEST_F(CountersAndGaugeTest, ABiggerBagShowsInTheNextFrame) {
  FillTo(35);
  RunFrames(1);
  EXPECT_TRUE(Shown("Canvas/Full"));
  // The capacity is set along with the level, since the gauge measures against maxBagCapacity. The
  // same 35 pieces go from 87.5% of 40, red and marked, to 50% of 70, yellow and unmarked.
  Game().bagLevel = 1;
  Game().playerStats.maxBagCapacity = Game().bagCapacities[1];
  RunFrames(1);
  EXPECT_EQ(Text("Canvas/Count"), "35/70");
  EXPECT_EQ(Gauge().MaxValue(), 70);
  EXPECT_EQ(FillColour(), engine::Color::Yellow());
  EXPECT_FALSE(Shown("Canvas/Full"));
}

// The gauge's value after `frames` frames of a steady fill from empty, as
// the newest two of the overlapping tweens give it: the newest starts from
// what the one before it wrote in the same frame.
float NewestTweensGauge(int frames, float frameTime, float fill) {
  // How far a tween of 0.3 seconds has come after its first frame, and below after its second.
  const float oneFrame = engine::Evaluate(engine::Ease::OutCubic, frameTime / 0.3f);
  const float twoFrames = engine::Evaluate(engine::Ease::OutCubic, 2 * frameTime / 0.3f);
  float start = 0;
  float shown = 0;
  for (int frame = 0; frame < frames; ++frame) {
    // The newest tween has run for one frame when the gauge is read. With fill 20 and start 0 it
    // shows 20 * oneFrame.
    shown = start + (fill - start) * oneFrame;
    // In the next frame this tween writes its second step before a newer one begins, so that step
    // is the new start. It must come after shown, which needs the old start.
    start += (fill - start) * twoFrames;
  }
  return shown;
}

TEST_F(CountersAndGaugeTest, GaugeTweensCannotPileUpAndTheNewestStillDecides) {
  FillTo(20);
  constexpr float kTiny = 1e-4f;
  constexpr int kFrames = 2000;
  // 2000 frames of 0.0001 seconds make 0.2 seconds, less than one tween's 0.3, so tweens started
  // here cannot have finished. Only a limit on overlapping ones keeps the count at 10 or below.
  for (int frame = 0; frame < kFrames; ++frame) engine_.RunFrame(kTiny);
  EXPECT_LE(engine_.GetTweens().ActiveCount(), 10u);
  const float reached = Gauge().Value();
  // The prediction is about 19.63, still short of 20, so a gauge that had jumped to its goal would
  // fail.
  EXPECT_NEAR(reached, NewestTweensGauge(kFrames, kTiny, 20), 1e-3);

  // Without time no tween ages or ends, so starting one per frame would pile them up without
  // bound.
  for (int frame = 0; frame < 5000; ++frame) engine_.RunFrame(0);
  EXPECT_LE(engine_.GetTweens().ActiveCount(), 10u);
  EXPECT_EQ(Gauge().Value(), reached);  // no time, no movement

  // Once time passes again, the gauge must still reach its goal.
  RunSeconds(1);
  EXPECT_NEAR(Gauge().Value(), 20, 1e-3);
}

}  // namespace
}  // namespace game::testing
