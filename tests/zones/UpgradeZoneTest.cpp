/*
 * Moves a player in and out of a zone that opens an upgrade popup after a short stay, and checks
 * the popup, the follow camera and the purchases. UpgradeStage joins the JSON of the game, the
 * player and the shared objects, and Start loads it with the player outside. Enter and Leave only
 * change the player's position, so frames must run before the zone responds. Purchase tests skip
 * the zone and call PlayerUpgradeManager directly, then read the outcome from GameManager, the
 * labels, the scene's signal and the audio recorder. The last test plays a whole scripted run and
 * reads its trace instead.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Signal.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/GameManager.h"
#include "game/GameStage.h"
#include "presentation/CameraFollow.h"
#include "zones/UpgradeZone.h"

namespace game::testing {
namespace {

using ::testing::HasSubstr;

// JSON text for the player's start. The zone stands at the origin and its box is 3 wide, so it
// reaches 1.5 to each side and x = 10 is well clear of it. Enter and Leave use the same two points
// as vectors.
constexpr const char* kInside = "[0, 0, 0]";
constexpr const char* kOutside = "[10, 0, 0]";

// The popup with its texts and buttons, the zone, the player (one collider,
// its mover) and the follow camera on a rig. Sound 4 is "levelup".
const std::string kUpgradeObjects = R"(
  {"name": "Canvas", "components": [{"type": "ElementRect"}, {"type": "Canvas"}], "children": [
    {"name": "Stick", "id": "stick", "components": [{"type": "ElementRect"}, {"type": "VirtualJoystick"}]},
    {"name": "Popup", "popup": true, "active": false, "components": [{"type": "ElementRect"}], "children": [
      {"name": "SpeedLevel", "components": [{"type": "ElementRect"}, {"type": "TextLabel"}]},
      {"name": "SpeedCost", "components": [{"type": "ElementRect"}, {"type": "TextLabel"}]},
      {"name": "SpeedValue", "components": [{"type": "ElementRect"}, {"type": "TextLabel"}]},
      {"name": "BagLevel", "components": [{"type": "ElementRect"}, {"type": "TextLabel"}]},
      {"name": "BagCost", "components": [{"type": "ElementRect"}, {"type": "TextLabel"}]},
      {"name": "BagValue", "components": [{"type": "ElementRect"}, {"type": "TextLabel"}]},
      {"name": "BuySpeed", "components": [{"type": "ElementRect"},
        {"type": "Button", "onClick": [{"target": "#upgrades", "operation": "UpgradeSpeed"}]}]},
      {"name": "BuyBag", "components": [{"type": "ElementRect"},
        {"type": "Button", "onClick": [{"target": "#upgrades", "operation": "UpgradeBag"}]}]},
      {"name": "Close", "components": [{"type": "ElementRect"},
        {"type": "Button", "onClick": [{"target": "#zone", "operation": "ClosePoup"}]}]}
    ]},
    {"name": "LevelUp", "active": false}
  ]},
  {"name": "Upgrades", "id": "upgrades", "components": [{"type": "PlayerUpgradeManager",
    "cameraFollow": "Rig", "popup": "Canvas/Popup", "LevelUpEffect": "Canvas/LevelUp",
    "speedLevelText": "Canvas/Popup/SpeedLevel", "speedCostText": "Canvas/Popup/SpeedCost",
    "speedValueText": "Canvas/Popup/SpeedValue", "bagLevelText": "Canvas/Popup/BagLevel",
    "bagCostText": "Canvas/Popup/BagCost", "bagValueText": "Canvas/Popup/BagValue",
    "speedUpgradeButton": "Canvas/Popup/BuySpeed", "bagUpgradeButton": "Canvas/Popup/BuyBag"}]},
  {"name": "Audio", "components": [{"type": "AudioManager", "sfxSource": "#sfx",
    "sfxClips": ["blip", "blip", "blip", "blip", "levelup"]}], "children": [
    {"name": "Effects", "id": "sfx", "components": [{"type": "SoundSource"}]}]},
  {"name": "Zone", "id": "zone", "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]},
    {"type": "UpgradeZone", "playerUpgradeManager": "#upgrades"}]},
  {"name": "Rig", "components": [{"type": "CameraFollow", "target": "Player", "joystick": "#stick"}], "children": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 65}]}
  ]})";

// Defines both clip names that sfxClips uses as short synthesized tones, so the stage needs no
// sound files.
const std::string kSounds = R"("assets": {"sounds": {
    "blip": {"synth": {"duration": 0.1}}, "levelup": {"synth": {"duration": 0.1}}}}, )";

// playerAt is pasted in as JSON, so it must be a complete array such as kInside. Only the scripted
// run turns textMode on.
std::string UpgradeStage(const std::string& playerAt, bool textMode = false) {
  const std::string game = R"({"name": "Game", "components": [{"type": "GameManager", "TextMode": )" +
                           std::string(textMode ? "true" : "false") + "}]}";
  const std::string player = R"({"name": "Player", "tag": "Player", "position": )" + playerAt +
                             R"(, "components": [{"type": "CharacterMover"}]})";
  return GameStage("[" + game + ", " + player + ", " + kUpgradeObjects + "]", kSounds);
}

class UpgradeZoneTest : public GameStageTest {
 protected:
  // Each call loads a new stage, which lets a test loop over cases without carrying over gold or
  // levels. The second of running time lets the stage settle before anything is measured.
  void Start() {
    Load(UpgradeStage(kOutside));
    RunSeconds(1);
  }
  void Enter() { Find("Player").GetTransform().SetPosition({0, 0, 0}); }
  void Leave() { Find("Player").GetTransform().SetPosition({10, 0, 0}); }
  bool PopupShown() { return Find("Canvas/Popup").ActiveSelf(); }
  UpgradeZone& Zone() { return Get<UpgradeZone>("Zone"); }
  CameraFollow& Follow() { return Get<CameraFollow>("Rig"); }
  // Dereferences the single instance, so a stage with a GameManager must be loaded first.
  GameManager& Game() { return *GameManager::Instance(); }
  std::string Text(const std::string& name) { return Get<engine::TextLabel>("Canvas/Popup/" + name).text; }
  bool Interactable(const std::string& name) { return Get<engine::Button>("Canvas/Popup/" + name).interactable; }
  // Counts starts over everything recorded so far, so a test that checks it twice expects a
  // running total: 1, then 2.
  int LevelUpSounds() {
    int count = 0;
    for (const engine::AudioEvent& event : engine_.GetAudio().Recorder()->Events()) {
      count += event.kind == engine::AudioEventKind::Start && event.clip == "levelup" ? 1 : 0;
    }
    return count;
  }
  // Both ladders at `level`, with the stats the tables give there.
  void SetLevels(int level) {
    // The level is an index into both tables, and the tests use 0 to 13. The stats are written by
    // hand because this bypasses the upgrade methods that would otherwise set them.
    Game().speedLevel = Game().bagLevel = level;
    Game().playerStats.moveSpeed = Game().speedValues[level];
    Game().playerStats.maxBagCapacity = Game().bagCapacities[level];
  }
  // Adds to the gold already there, so the total equals `gold` only on a fresh stage. The gold
  // comes before the opening so that the buttons are judged against it.
  void OpenWithGold(int gold) {
    Game().AddGold(gold);
    Get<PlayerUpgradeManager>("Upgrades").OpenPopup();
  }
};

TEST_F(UpgradeZoneTest, ThePopupOpensOnlyAfterAStayOfAThirdOfASecondCountedFromTheLastEntry) {
  Start();
  Enter();
  RunSeconds(0.2);
  Leave();
  // Far longer than the wait, so an opening that had survived the exit would show by now.
  RunSeconds(1);
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(Follow().isPaused);
  EXPECT_EQ(Follow().SavedPosition(), engine::Vector3::Zero()) << "the camera was never lifted";

  Enter();
  RunSeconds(0.2);
  Leave();
  RunSeconds(0.1);
  Enter();
  // 0.55 s after the first entry but only 0.25 s after the second, so a wait counted from the
  // first would have opened the popup. The next 0.1 s brings it to 0.35 s, just past a third of a
  // second.
  RunSeconds(0.25);
  EXPECT_FALSE(PopupShown()) << "the second entry started the wait over";
  RunSeconds(0.1);
  EXPECT_TRUE(PopupShown());
  EXPECT_TRUE(Zone().HasPopupOpened());
  EXPECT_FALSE(Zone().IsOpeningPopup());
}

TEST_F(UpgradeZoneTest, LeavingClosesTheOpenPopupOnceAndBringsTheCameraBack) {
  Start();
  Enter();
  RunSeconds(1);
  ASSERT_TRUE(PopupShown());
  EXPECT_TRUE(Follow().isPaused);
  EXPECT_NEAR(Find("Rig").GetTransform().Position().y, 12.0f, 1e-4f);
  // The place the camera was lifted from, kept to check below that it comes back down to it.
  const engine::Vector3 saved = Follow().SavedPosition();
  Leave();
  RunFrames(1);
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(Zone().HasPopupOpened());
  // An exact count, so a popup closed twice with two camera returns would fail here.
  EXPECT_EQ(engine_.GetTweens().ActiveCount(), 1u) << "the camera's return";
  RunSeconds(0.1);
  EXPECT_FALSE(Follow().isPaused);
  EXPECT_LT(Find("Rig").GetTransform().Position().y, saved.y + 0.1f);

  RunSeconds(1);
  Enter();
  // Too short a stay to open the popup, so this exit has nothing to close and no camera to bring
  // back.
  RunSeconds(0.1);
  Leave();
  RunFrames(1);
  EXPECT_EQ(engine_.GetTweens().ActiveCount(), 0u) << "a second exit without an opening moves nothing";
  EXPECT_FALSE(PopupShown());
}

TEST_F(UpgradeZoneTest, ThePopupShowsLevelsValuesAndPricesOrMaxAtTheTop) {
  struct TextCase {
    int level;
    int gold;
    const char* levelText;
    const char* speedValue;
    const char* speedCost;
    const char* bagValue;
    const char* bagCost;
    bool speedAffordable;
    bool bagAffordable;
  };
  // The value texts are ten times the speed: 3.4 reads "34". Gold equal to the price is enough, as
  // with 300 at level 0 and 7500 for the bag at level 12. At level 4, 1000 gold covers the bag's
  // 350 but not the speed's 1500. Level 13 has no next price, so even a million gold leaves both
  // buttons off.
  const TextCase cases[] = {
      {0, 300, "Lv.0", "30", "300", "40", "50", true, true},
      {4, 1000, "Lv.4", "42", "1500", "200", "350", false, true},
      {12, 7500, "Lv.12", "58", "12000", "1350", "7500", false, true},
      {13, 1000000, "Lv.13", "60", "MAX", "1500", "MAX", false, false},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.levelText);
    Start();
    SetLevels(c.level);
    OpenWithGold(c.gold);
    EXPECT_EQ(Text("SpeedLevel"), c.levelText);
    EXPECT_EQ(Text("BagLevel"), c.levelText);
    EXPECT_EQ(Text("SpeedValue"), c.speedValue);
    EXPECT_EQ(Text("SpeedCost"), c.speedCost);
    EXPECT_EQ(Text("BagValue"), c.bagValue);
    EXPECT_EQ(Text("BagCost"), c.bagCost);
    EXPECT_EQ(Interactable("BuySpeed"), c.speedAffordable);
    EXPECT_EQ(Interactable("BuyBag"), c.bagAffordable);
  }
}

TEST_F(UpgradeZoneTest, APurchaseSpendsTheLevelsPriceOrNothingAtAll) {
  Start();
  int levelUpActivations = 0;
  // Counts each switch to active, since looking at the effect's final state could not tell one
  // showing from a restart. The counter is declared before the connection, so it outlives `watch`.
  const engine::Connection watch =
      engine_.GetScene().ActivityChanged().Connect([&levelUpActivations](engine::SceneObject& object, bool active) {
        if (object.Name() == "LevelUp" && active) ++levelUpActivations;
      });
  OpenWithGold(299);
  EXPECT_FALSE(Interactable("BuySpeed"));
  // Called directly, past the disabled button, to show that the purchase itself refuses 299 gold
  // against a price of 300.
  Get<PlayerUpgradeManager>("Upgrades").UpgradeSpeed();
  EXPECT_EQ(Game().Gold(), 299);
  EXPECT_EQ(Game().speedLevel, 0);
  EXPECT_EQ(Text("SpeedLevel"), "Lv.0");

  // Brings the gold to exactly 300, which the first purchase spends in full.
  Game().AddGold(1);
  Get<PlayerUpgradeManager>("Upgrades").UpgradeSpeed();
  Get<PlayerUpgradeManager>("Upgrades").UpgradeSpeed();  // 0 gold left for the next 500
  RunFrames(1);
  EXPECT_EQ(Game().Gold(), 0);
  EXPECT_EQ(Game().speedLevel, 1);
  EXPECT_FLOAT_EQ(Game().playerStats.moveSpeed, 3.4f);
  EXPECT_EQ(Text("SpeedLevel"), "Lv.1");
  EXPECT_EQ(Text("SpeedValue"), "34");
  EXPECT_EQ(Text("SpeedCost"), "500");
  EXPECT_FALSE(Interactable("BuySpeed"));
  EXPECT_FALSE(Interactable("BuyBag"));
  EXPECT_EQ(levelUpActivations, 1);
  EXPECT_EQ(LevelUpSounds(), 1);

  // One step below the top, with exactly the 7500 the last bag level costs. The second UpgradeBag
  // call must change nothing.
  SetLevels(12);
  Game().AddGold(7500);
  Get<PlayerUpgradeManager>("Upgrades").UpgradeBag();
  Get<PlayerUpgradeManager>("Upgrades").UpgradeBag();
  RunFrames(1);
  EXPECT_EQ(Game().bagLevel, 13);
  EXPECT_EQ(Game().playerStats.maxBagCapacity, 1500);
  EXPECT_EQ(Game().Gold(), 0);
  EXPECT_EQ(Text("BagLevel"), "Lv.13");
  EXPECT_EQ(Text("BagCost"), "MAX");
  EXPECT_FALSE(Interactable("BuyBag"));
  EXPECT_EQ(levelUpActivations, 2) << "restarted while still showing";
  EXPECT_EQ(LevelUpSounds(), 2);
}

// The buff's end falls while the view is held up for the popup: the view
// keeps its buff look until the popup closes, then nothing of it stays.
TEST_F(UpgradeZoneTest, ABuffThatEndsWhileThePopupIsOpenLeavesNothingOnceItCloses) {
  Start();
  Game().isBuffActive = true;
  // Gives the view time to take on its buff look before the popup holds it.
  RunSeconds(1);
  Enter();
  RunSeconds(1);
  ASSERT_TRUE(Follow().isPaused);
  Game().isBuffActive = false;
  RunSeconds(1);
  EXPECT_TRUE(Follow().IsShaking()) << "held views look at no buff";
  // Closes through the button's binding to the zone's ClosePoup while the player still stands
  // inside, unlike the tests that close by leaving.
  Get<engine::Button>("Canvas/Popup/Close").Click();
  RunSeconds(0.2);
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(Follow().isPaused);
  EXPECT_FALSE(Follow().IsShaking());
  // Exactly zero, so no leftover shake offset stays on the camera below its rig.
  EXPECT_EQ(Find("Rig/Main Camera").GetTransform().LocalPosition(), engine::Vector3::Zero());
  // The field of view gets more time than the shake, because it is checked for its exact resting
  // value.
  RunSeconds(0.5);
  EXPECT_EQ(Get<engine::Camera>("Rig/Main Camera").fieldOfView, 65.0f);
  EXPECT_FALSE(Follow().IsZooming());
  EXPECT_FALSE(Follow().WasBuffActive());
}

// As `gleaner sim` runs a stage: the script's click reaches the bound
// purchase, and the trace shows what it bought.
TEST(UpgradeZoneRunTest, AScriptedClickOnThePopupsButtonBuysALevel) {
  // The player starts inside the zone, so the stay alone opens the popup after a third of a
  // second, before the click at 1 s. The run ends at 2 s, leaving time for the purchase to reach
  // the trace.
  const ScriptedStageRun run(UpgradeStage(kInside, /*textMode=*/true),
                             R"({"script": 1, "steps": [{"at": 1, "click": "Canvas/Popup/BuySpeed"}]})", 2.0);
  const std::string lines = run.Trace();
  // Each check searches the whole trace, so the order of the events is not tested.
  EXPECT_THAT(lines, HasSubstr(R"("event":"popup","path":"Canvas/Popup","shown":true)"));
  // One purchase adds one level, so this stage started at level 10, while the stages without
  // TextMode start at level 0.
  EXPECT_THAT(lines, HasSubstr(R"("event":"speedLevel","object":"Game","value":11)"));
  EXPECT_THAT(lines, HasSubstr(R"("event":"text","object":"Canvas/Popup/SpeedLevel","value":"Lv.11")"));
  EXPECT_THAT(lines, HasSubstr(R"("event":"sound","clip":"levelup")"));
  EXPECT_THAT(lines, HasSubstr(R"("event":"Gold","object":"Game","value":9993000)"));
}

}  // namespace
}  // namespace game::testing
