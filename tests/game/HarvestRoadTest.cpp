#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/RoadTest.h"

namespace game::testing {
namespace {

using Json = nlohmann::json;

// The road of one piece on the small harvest stage, read from outside
// through the trace as any check of the game would: the player sweeps a
// patch of one-hit tufts under a scripted joystick until the bag is full.
class HarvestRoadTest : public RoadTest {
 protected:
  std::string Simulate() {
    return RoadTest::Simulate(
        {"stages/harvest.json", "stages/scripts/harvest-walk.json", 112, {"path:Player/Bag Full"}});
  }
};

TEST_F(HarvestRoadTest, SweepingAPatchFillsTheBagAndTheBagThenRefuses) {
  ExpectChecked("stages/harvest.json");

  const std::string trace = Simulate();
  int pieces = 0;
  double fullAt = -1;
  double lastSwingAt = -1;
  bool cutSounded = false;
  bool vibrated = false;
  bool fullMarkShown = false;
  int refusedAfterFull = 0;
  for (const Json& line : TraceLines(trace)) {
    const std::string event = line.value("event", "");
    const double t = line.value("t", 0.0);
    if (event == "blockPieceCount") {
      pieces = line.value("value", 0);
      EXPECT_LE(pieces, 40) << "the bag of level 0 holds 40";
      if (pieces == 40 && fullAt < 0) fullAt = t;
    } else if (event == "sound" && line.value("clip", "") == "swing") {
      lastSwingAt = t;
    } else if (event == "sound" && line.value("clip", "") == "cut") {
      cutSounded = true;
    } else if (event == "vibrate") {
      vibrated = vibrated || line.value("ms", 0) == 5;
    } else if (event == "activated" && line.value("path", "") == "Player/Bag Full") {
      fullMarkShown = true;
    } else if (event == "isAbsorbing" && line.value("value", true) == false && fullAt >= 0) {
      ++refusedAfterFull;  // a piece that reached a full bag and dropped
    }
  }
  ASSERT_GE(fullAt, 0) << "the bag never filled";
  EXPECT_EQ(pieces, 40);
  EXPECT_TRUE(cutSounded);
  EXPECT_TRUE(vibrated);
  EXPECT_TRUE(fullMarkShown);
  EXPECT_GT(refusedAfterFull, 0);
  // A swing that began before the bag filled may still sound out; none
  // starts once it is full.
  EXPECT_LT(lastSwingAt, fullAt + 1.0);
}

TEST_F(HarvestRoadTest, ARunTwiceGivesTheSameTrace) { EXPECT_EQ(Simulate(), Simulate()); }

}  // namespace
}  // namespace game::testing
