/*
 * Plays a small stage to its end and watches the result popup, its stars, the next-stage button
 * and the reload behind it. EndStage writes the stage as text; the fixture loads it, runs frames
 * and gathers stage ends, stage loads and the engine time at which objects became active. The
 * tests compare these with the expected schedule. The popup is set up in the frame after the stage
 * ends, so expected times count from that frame.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Journal.h"
#include "engine/core/Signal.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Slider.h"
#include "game/GameManager.h"
#include "game/GameStage.h"
#include "presentation/AudioManager.h"
#include "stage/EndGate.h"

namespace game::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The result popup (hidden until the stage ends) with `stars` stars, its
// next-stage button and its loading bar, all shown in the file so that the
// popup's set-up has something to hide; the game state that holds the
// popup, the music, the player away from the gate.
std::string EndStage(int stars, bool popupShown = false) {
  std::string starObjects;
  std::string starList;
  for (int i = 0; i < stars; ++i) {
    const std::string name = "Star" + std::to_string(i);
    // The comma after each star is always right, because the Next and Loading objects follow in
    // the same list. With no stars the text stays empty and the list begins with Next.
    starObjects += R"({"name": ")" + name + R"(", "components": [{"type": "ElementRect"}, {"type": "Image"}]}, )";
    // Here the separator goes before every path but the first, as nothing follows the last one in
    // this list.
    starList += std::string(i > 0 ? ", " : "") + "\"Canvas/Result/" + name + "\"";
  }
  return GameStage(R"([
  {"name": "Canvas", "components": [{"type": "ElementRect"}, {"type": "Canvas"}], "children": [
    {"name": "Result", "popup": true, "active": )" +
                   std::string(popupShown ? "true" : "false") + R"(, "components": [{"type": "ElementRect"},
      {"type": "ResultPopup", "nextStageButton": "Canvas/Result/Next", "loadingUI": "Canvas/Result/Loading",
       "loadingBar": "Canvas/Result/Loading/Bar", "stars": [)" +
                   starList + R"(]}], "children": [)" + starObjects + R"(
      {"name": "Next", "components": [{"type": "ElementRect", "anchoredPosition": [0, -300]}, {"type": "Image"},
        {"type": "Button"}]},
      {"name": "Loading", "components": [{"type": "ElementRect"}], "children": [
        {"name": "Bar", "components": [{"type": "ElementRect"}, {"type": "Slider"}]}]}
    ]}
  ]},
  {"name": "Game", "components": [{"type": "GameManager", "resultPopup": "Canvas/Result"}]},
  {"name": "Audio", "components": [{"type": "AudioManager"}]},
  {"name": "Player", "tag": "Player", "position": [10, 0, 0], "components": [{"type": "CharacterMover"}]},
  {"name": "Gate", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]},
    {"type": "EndGate"}]}
])");
}

// Members are initialised in the order they are declared, so the counters and the map exist before
// the connections whose callbacks write to them; keep the connections last.
class StageEndTest : public GameStageTest {
 protected:
  // The connections are made before any stage is loaded, so the load in Start counts as the first
  // one.
  StageEndTest()
      : journal_(engine_.GetJournal().Entries().Connect([this](const engine::JournalEntry& entry) {
          if (entry.event == "stageEnd") ++stageEnds_;
        })),
        loads_(engine_.GetStages().StageLoaded().Connect([this](const std::string&) { ++loads_count_; })),
        activity_(engine_.GetScene().ActivityChanged().Connect([this](engine::SceneObject& object, bool active) {
          // Only activations are kept. The key is the path, so an object of a reloaded stage adds
          // to the same list as its forerunner.
          if (active) shownAt_[object.Path()].push_back(engine_.GetTime().Now());
        })) {}

  void Start(int stars = 3) {
    Load(EndStage(stars));
    RunFrames(1);
  }
  GameManager& Game() { return *GameManager::Instance(); }
  EndGate& Gate() { return Get<EndGate>("Gate"); }
  engine::Button& NextButton() { return Get<engine::Button>("Canvas/Result/Next"); }
  engine::Slider& Bar() { return Get<engine::Slider>("Canvas/Result/Loading/Bar"); }
  bool Shown(std::string_view path) { return Find(path).ActiveInHierarchy(); }
  // The gate's box is 3 wide about the origin, so x = 0 is inside and x = 10 is well outside. Each
  // move gets a frame of its own for the contact to be noticed, and stepping out again makes the
  // next call a fresh entry.
  void WalkThroughGate() {
    Find("Player").GetTransform().SetPosition({0, 0, 0});
    RunFrames(1);
    Find("Player").GetTransform().SetPosition({10, 0, 0});
    RunFrames(1);
  }
  // Ends the stage between frames; the popup is set up in the next one.
  double EndTheStage() {
    Game().getKey = true;
    Game().EndGame();
    return engine_.GetTime().Now() + kFrameTime;
  }
  const std::vector<double>& ShownAt(const std::string& path) { return shownAt_[path]; }

  int stageEnds_ = 0;
  int loads_count_ = 0;
  std::map<std::string, std::vector<double>> shownAt_;
  engine::Connection journal_;
  engine::Connection loads_;
  engine::Connection activity_;
};

TEST_F(StageEndTest, TheGateWaitsForTheKeyAndThenEndsTheStageOnce) {
  Start();
  WalkThroughGate();
  EXPECT_FALSE(Gate().triggered) << "without the key the gate stays armed";
  EXPECT_FALSE(Shown("Canvas/Result"));
  EXPECT_EQ(stageEnds_, 0);

  Game().getKey = true;
  WalkThroughGate();
  EXPECT_TRUE(Gate().triggered);
  EXPECT_TRUE(Shown("Canvas/Result"));
  EXPECT_EQ(stageEnds_, 1);

  WalkThroughGate();
  Game().EndGame();
  EXPECT_EQ(ShownAt("Canvas/Result").size(), 1u) << "the popup is shown once";
  EXPECT_EQ(stageEnds_, 1) << "a stage ends once, however often it is asked to";
}

TEST_F(StageEndTest, StarsPopInOneAfterAnotherAndTheButtonFollowsTheLast) {
  for (const int stars : {3, 0}) {
    SCOPED_TRACE(std::to_string(stars) + " stars");
    Start(stars);
    const double setUpAt = EndTheStage();
    RunFrames(1);
    shownAt_.clear();  // what showing the popup showed before its set-up hid it
    EXPECT_FALSE(Shown("Canvas/Result/Next"));
    EXPECT_FALSE(Shown("Canvas/Result/Loading"));
    for (int k = 0; k < stars; ++k) EXPECT_FALSE(Shown("Canvas/Result/Star" + std::to_string(k)));
    // Three stars are due at 0.3, 0.6 and 0.9 s and the button at 1.4 s, and the run lasts 1.9 s;
    // with no stars the button is due at 0.5 s of 1 s.
    RunSeconds(0.3 * stars + 1);
    for (int k = 0; k < stars; ++k) {
      const std::string star = "Canvas/Result/Star" + std::to_string(k);
      ASSERT_EQ(ShownAt(star).size(), 1u);
      EXPECT_NEAR(ShownAt(star)[0] - setUpAt, 0.3 * (k + 1), 1e-4) << star;
    }
    ASSERT_EQ(ShownAt("Canvas/Result/Next").size(), 1u);
    EXPECT_NEAR(ShownAt("Canvas/Result/Next")[0] - setUpAt, 0.3 * stars + 0.5, 1e-4);
    EXPECT_FALSE(Shown("Canvas/Result/Loading"));
  }
}

TEST_F(StageEndTest, AStarPopsFromNothingPastFullSizeAndSettles) {
  Start(1);
  EndTheStage();
  // One frame sets the popup up and 0.3 s more brings the star, so the scale is read just as the
  // star appears, before it has grown.
  RunSeconds(0.3 + kFrameTime);
  engine::Transform& star = Find("Canvas/Result/Star0").GetTransform();
  ASSERT_TRUE(Shown("Canvas/Result/Star0"));
  EXPECT_EQ(star.LocalScale(), engine::Vector3::Zero());
  RunSeconds(0.2);
  EXPECT_NEAR(star.LocalScale().x, 1.5f, 1e-4f);
  RunSeconds(0.15);
  EXPECT_NEAR(star.LocalScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(star.LocalScale().x, star.LocalScale().y);
}

TEST_F(StageEndTest, TheNextStageButtonLoadsTheStageAfreshAndTheMusicPlaysOn) {
  Start();
  AudioManager* audio = AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  const engine::Ref<AudioManager> music(audio);
  Game().AddGold(500);
  Game().CollectPiece(PieceType::Wood);
  EndTheStage();
  RunSeconds(2);
  ASSERT_TRUE(Shown("Canvas/Result/Next"));

  NextButton().Click();
  EXPECT_FALSE(NextButton().interactable);
  EXPECT_FALSE(Shown("Canvas/Result/Next"));
  EXPECT_TRUE(Shown("Canvas/Result/Loading"));
  RunSeconds(1);
  // The bar gains 0.5 a second and is full after 2 s. The frame of the click counts too, which
  // adds half a frame time to the value.
  EXPECT_NEAR(Bar().Value(), 0.5f + kFrameTime / 2, 1e-4f) << "from the click's own frame time on";
  // About 1.9 s after the click is still short of the 2 s; the 0.2 s that follow go past it.
  RunSeconds(0.9);
  EXPECT_EQ(loads_count_, 1) << "still loading";
  RunSeconds(0.2);
  ASSERT_EQ(loads_count_, 2);

  EXPECT_EQ(Game().Gold(), 0);
  EXPECT_EQ(Game().GetPieceCount(PieceType::Wood), 0);
  EXPECT_FALSE(Game().getKey);
  EXPECT_FALSE(Shown("Canvas/Result"));
  EXPECT_FALSE(Gate().triggered);
  EXPECT_EQ(AudioManager::Instance(), music.Get()) << "the music survived the load";
  EXPECT_EQ(engine_.GetScene().FindByPath("Audio"), &music->Object());
  // The stage text holds an Audio object of its own, so the load brings a second one beside the
  // survivor. The roots are counted a frame later, when only one may be left.
  RunFrames(1);
  const auto roots = engine_.GetScene().Roots();
  EXPECT_EQ(std::count_if(roots.begin(), roots.end(), [](const engine::SceneObject* root) { return root->Name() == "Audio"; }), 1)
      << "the reloaded stage's own music went";

  EndTheStage();
  RunFrames(1);
  EXPECT_EQ(stageEnds_, 2) << "the new stage ends on its own";
}

TEST_F(StageEndTest, AFrameLongerThanTheLoadingSetsTheBarOnceAndLoadsOnTheNextStep) {
  Start();
  EndTheStage();
  RunSeconds(2);
  int barWrites = 0;
  // Connected after the set-up, so only the writes made while loading are counted.
  const engine::Connection watch = Bar().ValueChanged().Connect([&barWrites](float) { ++barWrites; });
  // A finger's tap, routed at the start of the long frame.
  const engine::Vector3 centre = Find("Canvas/Result/Next").GetTransform().Position();
  // Press and release are both queued before the frame, so one frame sees the whole click.
  engine_.GetInterface().QueuePointerDown(0, {centre.x, centre.y});
  engine_.GetInterface().QueuePointerUp(0, {centre.x, centre.y});
  // At half a unit a second, 2.5 s would put the bar at 1.25, past its top of 1. The load still
  // waits for the next frame, although the time is already up.
  engine_.RunFrame(2.5f);
  EXPECT_FALSE(NextButton().interactable);
  EXPECT_EQ(barWrites, 1);
  EXPECT_EQ(Bar().Value(), 1.0f) << "capped by the slider";
  EXPECT_EQ(loads_count_, 1);
  RunFrames(1);
  EXPECT_EQ(loads_count_, 2);
}

// As `gleaner sim` runs it: the stage reloads from its own file, and a
// script clicks the button by its path.
TEST(StageEndRunTest, AScriptedClickReloadsTheStageFromItsFile) {
  // The popup is active from the start, so neither gate nor key is needed. With two stars the
  // button is due at about 1.1 s, the click comes at 1.5 s and the load about 2 s after that.
  const ScriptedStageRun run(EndStage(2, true), R"({"script": 1, "steps": [
    {"at": 1.5, "click": "Canvas/Result/Next"}]})",
                             4);
  const std::string trace = run.Trace();
  const auto first = trace.find(R"("event":"stage","name":"stage")");
  ASSERT_NE(first, std::string::npos);
  // The search goes on behind the first hit: the first event is the opening load, the second one
  // the reload.
  EXPECT_NE(trace.find(R"("event":"stage","name":"stage")", first + 1), std::string::npos) << trace;
  EXPECT_THAT(trace, Not(HasSubstr(R"("level":"warning")")));
}

}  // namespace
}  // namespace game::testing
