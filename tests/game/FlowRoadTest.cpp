#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/RoadTest.h"

namespace game::testing {
namespace {

using Json = nlohmann::json;
using ::testing::ElementsAre;

// The road of a weapon and of the stage's end on the small flow stage, read
// from outside through the trace: ore mined and donated at the weapon altar,
// grass the new weapon opens, a bridge paid with its leaves, a moneybag, the
// chest, the key, the end gate and the result popup, whose button loads the
// stage again.
class FlowRoadTest : public RoadTest {
 protected:
  std::string Simulate() {
    return RoadTest::Simulate({"stages/flow.json",
                               "stages/scripts/flow-walk.json",
                               45,
                               {"path:Canvas/Result Popup", "path:Plank"}});
  }
};

// What happened, in the order the trace tells it; times in game seconds.
struct Milestones {
  std::vector<std::string> gemCounts;     // the weapon altar's "x{0}"
  std::vector<std::string> bridgeCounts;  // the bridge zone's "x{0}"
  std::vector<int> weaponLevels;
  std::vector<int> golds;
  std::vector<std::string> clips;  // every effect sound but the harvest's own
  std::vector<double> stages;      // each stage load
  double cutSceneFrom = -1;        // the follow camera paused by the weapon altar
  double weaponAt = -1;
  float narrowestView = 1000;
  double firstPlankAt = -1;
  int planksShown = 0;
  bool moneybagLogged = false;
  double keyAt = -1;
  double stageEndAt = -1;
  int stageEnds = 0;
  bool endLineSaysEnded = false;
  int popupShows = 0;
  std::vector<double> starsAt;
  double buttonAt = -1;
  double loadingAt = -1;
  float lastLoadingValue = 0;
  // What the stage holds once it has loaded again.
  int goldAfterReload = -1;
  int weaponAfterReload = -1;
  bool keyAfterReload = true;
  bool musicStartedAgain = false;
};

bool IsHarvestSound(const Json& clip) { return clip == "swing" || clip == "cut" || clip == "ore"; }

Milestones ReadRoad(const std::string& trace) {
  Milestones road;
  for (const Json& line : TraceLines(trace)) {
    const std::string event = line.value("event", "");
    const std::string object = line.value("object", "");
    const std::string path = line.value("path", "");
    const double t = line.value("t", 0.0);
    const bool reloaded = road.stages.size() > 1;
    if (event == "stage") {
      road.stages.push_back(t);
    } else if (event == "sound" && reloaded) {
      road.musicStartedAgain = road.musicStartedAgain || line["clip"] == "music";
    } else if (event == "sound" && line["clip"] != "music" && !IsHarvestSound(line["clip"])) {
      road.clips.push_back(line["clip"]);
    } else if (event == "Gold" && reloaded) {
      road.goldAfterReload = line["value"];
    } else if (event == "Gold") {
      road.golds.push_back(line["value"]);
    } else if (event == "weaponLevel" && reloaded) {
      road.weaponAfterReload = line["value"];
    } else if (event == "weaponLevel") {
      road.weaponLevels.push_back(line["value"]);
      if (line["value"] == 1) road.weaponAt = t;
    } else if (event == "getKey" && object == "Game" && reloaded) {
      road.keyAfterReload = line["value"];
    } else if (event == "getKey" && object == "Game" && line["value"] == true) {
      road.keyAt = t;
    } else if (event == "text" && object == "Weapon Altar/Sign/Count" && !reloaded) {
      road.gemCounts.push_back(line["value"]);
    } else if (event == "text" && object == "Bridge Zone/Sign/Count" && !reloaded) {
      road.bridgeCounts.push_back(line["value"]);
    } else if (event == "isPaused" && line["value"] == true && road.cutSceneFrom < 0) {
      road.cutSceneFrom = t;
    } else if (event == "pose" && road.cutSceneFrom >= 0 && road.weaponAt < 0) {
      road.narrowestView = std::min<float>(road.narrowestView, line["camera"]["fieldOfView"]);
    } else if (event == "activated" && path.starts_with("Plank") && !reloaded) {
      if (road.firstPlankAt < 0) road.firstPlankAt = t;
      ++road.planksShown;
    } else if (event == "log" && line["text"] == "🍀 골드 획득!") {
      road.moneybagLogged = true;
    } else if (event == "stageEnd") {
      road.stageEndAt = t;
      ++road.stageEnds;
    } else if (event == "end") {
      road.endLineSaysEnded = line["stageEnded"];
    } else if (event == "popup" && line["shown"] == true) {
      ++road.popupShows;
    } else if (event == "activated" && path.starts_with("Canvas/Result Popup/Star")) {
      road.starsAt.push_back(t);
    } else if (event == "activated" && path == "Canvas/Result Popup/Next") {
      road.buttonAt = t;
    } else if (event == "activated" && path == "Canvas/Result Popup/Loading") {
      road.loadingAt = t;
    } else if (event == "value" && object == "Canvas/Result Popup/Loading/Bar") {
      road.lastLoadingValue = line["value"];
    }
  }
  return road;
}

TEST_F(FlowRoadTest, FromTheFirstOreToTheResultPopupAndTheStageAgain) {
  ExpectChecked("stages/flow.json");
  const Milestones road = ReadRoad(Simulate());

  // Three gems counted in one by one, then the cut-scene frames the player
  // at a field of view of 40 and the altar grants weapon 1 about 1.6 s later.
  EXPECT_THAT(road.gemCounts, ElementsAre("x3", "x2", "x1", "x0"));
  ASSERT_GT(road.cutSceneFrom, 0);
  EXPECT_FLOAT_EQ(road.narrowestView, 40);
  EXPECT_NEAR(road.weaponAt - road.cutSceneFrom, 1.4, 0.05);
  EXPECT_THAT(road.weaponLevels, ElementsAre(0, 1));

  // The grass that needs weapon 1 pays the bridge, which builds part by part.
  EXPECT_THAT(road.bridgeCounts, ElementsAre("x4", "x3", "x2", "x1", "x0"));
  EXPECT_EQ(road.planksShown, 3);
  EXPECT_GT(road.firstPlankAt, road.weaponAt);

  // The weapon's and the bridge's sounds, then the chest's; the moneybag and
  // the chest pay thirty each.
  EXPECT_THAT(road.clips, ElementsAre("weapon", "bridge", "bridge", "chest"));
  EXPECT_TRUE(road.moneybagLogged);
  EXPECT_THAT(road.golds, ElementsAre(0, 30, 60));

  // The key opens the gate: the stage ends once, the popup's stars pop in
  // 0.3 s apart and its button follows; the click fills the bar and the
  // stage loads again.
  ASSERT_GT(road.keyAt, road.weaponAt);
  ASSERT_GT(road.stageEndAt, road.keyAt);
  EXPECT_EQ(road.stageEnds, 1);
  EXPECT_TRUE(road.endLineSaysEnded);
  EXPECT_EQ(road.popupShows, 1);
  ASSERT_EQ(road.starsAt.size(), 3u);
  EXPECT_NEAR(road.starsAt[1] - road.starsAt[0], 0.3, 1e-3);
  EXPECT_NEAR(road.starsAt[2] - road.starsAt[1], 0.3, 1e-3);
  EXPECT_NEAR(road.buttonAt - road.starsAt[2], 0.5, 1e-3);
  EXPECT_GT(road.loadingAt, road.buttonAt);
  EXPECT_FLOAT_EQ(road.lastLoadingValue, 1);
  ASSERT_EQ(road.stages.size(), 2u);
  EXPECT_NEAR(road.stages[1] - road.loadingAt, 2, 0.1);

  // The stage starts afresh while the music plays on.
  EXPECT_EQ(road.goldAfterReload, 0);
  EXPECT_EQ(road.weaponAfterReload, 0);
  EXPECT_FALSE(road.keyAfterReload);
  EXPECT_FALSE(road.musicStartedAgain);
}

TEST_F(FlowRoadTest, ARunTwiceGivesTheSameTrace) { EXPECT_EQ(Simulate(), Simulate()); }

}  // namespace
}  // namespace game::testing
