#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/RoadTest.h"

namespace game::testing {
namespace {

using Json = nlohmann::json;
using ::testing::ElementsAre;

// The road of a sale, an upgrade and a buff on the small trading stage, read
// from outside through the trace: the player sweeps the patch row by row,
// pays the selling zone's price, sells at the end of every row, takes the
// buff on the way and buys a bag level through the upgrade popup's button.
class TradeRoadTest : public RoadTest {
 protected:
  std::string Simulate() {
    return RoadTest::Simulate(
        {"stages/trade.json", "stages/scripts/trade-walk.json", 155, {"path:Canvas/Bag Gauge/Full"}});
  }
};

// What the trace says, gathered in one pass.
struct Milestones {
  std::vector<std::string> unlockCounts;  // the zone's "x{0}" counter
  double unlockedAt = -1;
  std::vector<int> golds;             // every value the game's gold takes
  std::vector<std::string> gains;     // the gain label's texts
  int saleSounds = 0;
  bool gaugeTurnedRed = false;
  bool fullMarkShown = false;
  double buffFrom = -1;
  double buffTo = -1;
  bool buffSoundsTogether = false;
  bool buffLoopStopped = false;
  float widestView = 0;
  float viewAfterBuff = 0;
  double popupAt = -1;
  double popupClosedAt = -1;
  double boughtAt = -1;
  float highestCamera = 0;
  std::vector<std::string> bagLevelTexts;
  int bagLevel = 0;
  int capacity = 0;
};

Milestones ReadRoad(const std::string& trace) {
  Milestones road;
  int buffFrame = -1;
  int loopFrame = -2;
  for (const Json& line : TraceLines(trace)) {
    const std::string event = line.value("event", "");
    const std::string object = line.value("object", "");
    const double t = line.value("t", 0.0);
    if (event == "text" && object == "Selling Zone/Sign/Count") {
      road.unlockCounts.push_back(line["value"]);
    } else if (event == "isUnlocked" && line["value"] == true) {
      road.unlockedAt = t;
    } else if (event == "Gold") {
      road.golds.push_back(line["value"]);
    } else if (event == "text" && object == "Canvas/Gain") {
      road.gains.push_back(line["value"]);
    } else if (event == "color" && object == "Canvas/Bag Gauge/Fill") {
      road.gaugeTurnedRed = road.gaugeTurnedRed || line["value"] == Json::array({1.0, 0.0, 0.0, 1.0});
    } else if (event == "activated" && line.value("path", "") == "Canvas/Bag Gauge/Full") {
      road.fullMarkShown = true;
    } else if (event == "sound" && line["clip"] == "sale") {
      ++road.saleSounds;
    } else if (event == "isBuffActive" && line["value"] == true) {
      road.buffFrom = t;
    } else if (event == "isBuffActive" && road.buffFrom >= 0) {
      road.buffTo = t;
    } else if (event == "sound" && line["clip"] == "buff") {
      buffFrame = line["frame"];
    } else if (event == "sound" && line["clip"] == "buffLoop" && line["loop"] == true) {
      loopFrame = line["frame"];
    } else if (event == "soundStop" && line["clip"] == "buffLoop") {
      road.buffLoopStopped = true;
    } else if (event == "pose") {
      const float view = line["camera"]["fieldOfView"];
      if (road.buffFrom >= 0 && road.buffTo < 0) road.widestView = std::max(road.widestView, view);
      if (road.buffTo >= 0) road.viewAfterBuff = view;
      if (road.popupAt >= 0 && road.popupClosedAt < 0) {
        road.highestCamera = std::max<float>(road.highestCamera, line["camera"]["position"][1]);
      }
    } else if (event == "hasPopupOpened") {
      if (line["value"] == true) road.popupAt = t;
      if (line["value"] == false && road.popupAt >= 0) road.popupClosedAt = t;
    } else if (event == "sound" && line["clip"] == "upgrade") {
      road.boughtAt = t;
    } else if (event == "text" && object == "Canvas/Upgrade Popup/bagLevelText") {
      road.bagLevelTexts.push_back(line["value"]);
    } else if (event == "bagLevel") {
      road.bagLevel = line["value"];
    } else if (event == "maxBagCapacity") {
      road.capacity = line["value"];
    }
  }
  road.buffSoundsTogether = buffFrame == loopFrame;
  return road;
}

TEST_F(TradeRoadTest, HarvestSellUpgradeAndBuffEndToEnd) {
  ExpectChecked("stages/trade.json");
  const Milestones road = ReadRoad(Simulate());

  // The locked zone takes its price of five leaves, one at a time.
  EXPECT_THAT(road.unlockCounts, ElementsAre("x5", "x4", "x3", "x2", "x1", "x0"));
  EXPECT_GT(road.unlockedAt, 0);

  // The gauge turns red and shows its mark as the bag fills.
  EXPECT_TRUE(road.gaugeTurnedRed);
  EXPECT_TRUE(road.fullMarkShown);

  // Every sale pays with the counting label, the gain text and sound 3.
  ASSERT_GE(road.golds.size(), 3u);
  EXPECT_EQ(road.golds.front(), 0);
  EXPECT_EQ(road.saleSounds, static_cast<int>(road.gains.size()));
  EXPECT_GE(road.saleSounds, 2);
  int paid = 0;
  for (const std::string& gain : road.gains) paid += std::stoi(gain.substr(1));
  EXPECT_EQ(road.gains.front(), "+40 Gold!") << "the first sale empties a full bag";

  // The popup opens, lifts the view, a click buys the bag's level 1 for 50.
  ASSERT_GT(road.popupAt, 0);
  EXPECT_GT(road.boughtAt, road.popupAt);
  EXPECT_GT(road.popupClosedAt, road.boughtAt);
  EXPECT_GT(road.highestCamera, 11.5f);
  EXPECT_THAT(road.bagLevelTexts, ElementsAre("Lv.0", "Lv.1"));
  EXPECT_EQ(road.bagLevel, 1);
  EXPECT_EQ(road.capacity, 70);
  EXPECT_EQ(road.golds.back(), paid - 50);

  // The buff runs 10 s with its two sounds, the wide view and the loop's end.
  ASSERT_GT(road.buffFrom, 0);
  EXPECT_NEAR(road.buffTo - road.buffFrom, 10, 0.05);
  EXPECT_TRUE(road.buffSoundsTogether);
  EXPECT_TRUE(road.buffLoopStopped);
  EXPECT_FLOAT_EQ(road.widestView, 80);
  EXPECT_FLOAT_EQ(road.viewAfterBuff, 65);
}

TEST_F(TradeRoadTest, ARunTwiceGivesTheSameTrace) { EXPECT_EQ(Simulate(), Simulate()); }

}  // namespace
}  // namespace game::testing
