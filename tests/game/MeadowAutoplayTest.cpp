#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/RoadTest.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

// The moments of a run that tell how it went, read off its trace.
struct Milestones {
  std::vector<std::pair<double, int>> weapons;  // when the weapon level changed, to what
  std::vector<double> bridges;                   // when each bridge zone began to build, by zone in stage order
  std::optional<double> key;
  std::optional<double> end;
  int sales = 0;
  int purchases = 0;
};

Milestones Read(const std::vector<nlohmann::json>& lines) {
  Milestones seen;
  std::map<std::string, double> building;
  for (const nlohmann::json& line : lines) {
    const std::string event = line["event"];
    const double t = line["t"];
    const std::string object = line.value("object", "");
    if (event == "stageEnd") seen.end = t;
    if (event == "sound" && line["clip"] == "sale") ++seen.sales;
    if (object != "Game" && !(event == "isBuilding" && line["value"] == true)) continue;
    if (event == "isBuilding") building.emplace(object, t);
    if (event == "weaponLevel" && line["value"] != 0) seen.weapons.emplace_back(t, line["value"]);
    if (event == "getKey" && line["value"] == true) seen.key = t;
    if ((event == "bagLevel" || event == "speedLevel") && line["value"] != 0) ++seen.purchases;
  }
  for (const char* zone : {"Bridge Zone 1", "Bridge Zone 2", "Bridge Zone 3"}) {
    const auto found = building.find(zone);
    seen.bridges.push_back(found != building.end() ? found->second : -1);
  }
  return seen;
}

class MeadowAutoplayTest : public RoadTest {};

// The bot plays the shipped stage as a player would, through the joystick
// and the buttons: whatever the seed throws its way, it trades, upgrades,
// takes the weapons in turn, crosses every bridge and leaves with the key.
TEST_F(MeadowAutoplayTest, TheBotFinishesTheMeadowInAGoodOrderWhateverTheSeed) {
  ExpectChecked("stages/meadow.json");
  for (const char* seed : {"1", "4", "9"}) {
    SCOPED_TRACE(std::string("seed ") + seed);
    const Milestones seen =
        Read(TraceLines(Simulate({"stages/meadow.json", "", runner::kAutoplaySeconds, {}, true, seed})));
    ASSERT_TRUE(seen.end.has_value()) << "the stage did not end";
    EXPECT_LT(*seen.end, runner::kAutoplaySeconds);
    ASSERT_EQ(seen.weapons.size(), 3u);
    EXPECT_EQ(seen.weapons[0].second, 1);
    EXPECT_EQ(seen.weapons[1].second, 2);
    EXPECT_EQ(seen.weapons[2].second, 3);
    EXPECT_LT(seen.weapons[0].first, seen.weapons[1].first);
    EXPECT_LT(seen.weapons[1].first, seen.weapons[2].first);
    // Each bridge opens the field behind it, so they go up one after another.
    EXPECT_GT(seen.bridges[0], 0);
    EXPECT_LT(seen.bridges[0], seen.bridges[1]);
    EXPECT_LT(seen.bridges[1], seen.bridges[2]);
    ASSERT_TRUE(seen.key.has_value());
    EXPECT_GT(*seen.key, seen.bridges[2]);
    EXPECT_GT(*seen.end, *seen.key);
    EXPECT_GT(seen.sales, 0);
    EXPECT_GT(seen.purchases, 0);
  }
}

}  // namespace
}  // namespace game::testing
