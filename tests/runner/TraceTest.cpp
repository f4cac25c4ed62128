/*
 * Runs small stages without a display and compares the trace they write, one JSON object per line,
 * with expected text. Test components change state, play sounds or reload the stage at fixed
 * frames. A helper registers a stage builder, loads it by name, runs it and returns what landed in
 * a string stream: TraceOf does so for the scripted stage of BuildStage, TraceOfStage for a
 * builder passed in. Several tests compare whole traces, so the components' frame counts, the
 * frame time and the order within a frame are tied to the expected strings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "runner/HeadlessRun.h"

namespace runner::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Game state the trace follows, and a scripted little story: a harvest, a
// hidden patch of grass, a sound and the stage's end, each in its frame.
class Purse : public engine::ComponentOf<Purse> {
 public:
  static void Describe(engine::ComponentTypeBuilder<Purse>& type) {
    type.Name("Purse").State("gold", &Purse::gold).Traced("gold").State("items", &Purse::items).Traced("items");
  }

  int gold = 0;
  std::vector<std::string> items;
  bool randomGold = false;

 protected:
  void OnFrame() override {
    engine::Engine& engine = GetEngine();
    if (randomGold) {
      gold += engine.GetRandom().Range(0, 3);
      return;
    }
    // Counting before the switch makes the first frame case 1, the same number the trace gives it,
    // as the component is there from the load. Frames after the third do nothing.
    switch (++frames_) {
      case 1:
        // Gold changes before the vibration, yet its line comes after it in the trace: events are
        // written as they happen, and traced fields are sampled after them.
        gold += 10;
        engine.GetVibration().Vibrate(40);
        break;
      case 2:
        items.push_back("wheat");
        // The t entry clashes with the trace's own time: the expected line keeps 1.0 and drops 99.
        // The share is written rounded, as 0.3333.
        engine.GetJournal().Record({"harvest", {{"count", 2}, {"share", 1.0f / 3.0f}, {"t", 99}}});
        engine.GetLog().Warning("low on seed");
        engine.GetScene().FindByPath("Field/Grass")->SetActive(false);
        break;
      case 3:
        Object().GetComponent<engine::SoundSource>()->Play();
        engine.GetJournal().Record({"stageEnd", {}});
        break;
      default: break;
    }
  }

 private:
  int frames_ = 0;
};

// Objects are created live during the load, with no awakening step. Grass gets no activated line
// although the first test's filter matches it, since what a load creates is not reported.
void BuildStage(engine::Engine& engine, bool randomGold) {
  engine::Scene& scene = engine.GetScene();
  engine::SceneObject& manager = scene.CreateObject("GameManager");
  manager.AddComponent<Purse>().randomGold = randomGold;
  manager.AddComponent<engine::SoundSource>().clip = std::make_shared<engine::SoundClip>("coin", 0.5f);
  engine::SceneObject& player = scene.CreateObject("Player");
  player.SetTag("Player");
  player.GetTransform().SetPosition({1, 2, 3});
  engine::SceneObject& camera = scene.CreateObject("Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>();
  camera.GetTransform().SetPosition({0, 5, -10});
  camera.GetTransform().SetRotation(engine::Quaternion::Euler(30, 0, 0));
  engine::SceneObject& field = scene.CreateObject("Field");
  scene.CreateObject("Grass", &field).SetTag("Grass");
}

// The defaults give 1.5 / 0.5 = 3 frames, just enough for the script in Purse to record its
// stageEnd; a shorter run without randomGold would fail the check on the summary.
std::string TraceOf(TraceOptions options, double seconds = 1.5, float frameTime = 0.5f, bool randomGold = false) {
  std::ostringstream out;
  RunSettings settings;
  settings.seconds = seconds;
  settings.frameTime = frameTime;
  settings.trace = std::move(options);
  // The run writes through this pointer, so the stream is declared before the run and outlives it.
  settings.traceOut = &out;
  HeadlessRun run(std::move(settings));
  run.GetEngine().GetStages().Register("coins",
                                       [randomGold](engine::Engine& engine) { BuildStage(engine, randomGold); });
  EXPECT_TRUE(run.LoadStage("coins"));
  const RunSummary summary = run.Run();
  EXPECT_EQ(summary.stageEnded, !randomGold);
  // Read while the run still exists, so the closing end line has to come from Run and not from the
  // destructor.
  return out.str();
}

// The two filter lists act separately: the object filter picks whose activation and deactivation
// is written, the pose filter which objects a pose line lists. Gold stays 10 after frame 1 and so
// gets no second line.
TEST(Trace, WritesWhatHappensInOrderOneEventALine) {
  TraceOptions options;
  options.objectFilters = {*ParseObjectFilter("tag:Grass")};
  options.poseFilters = {*ParseObjectFilter("path:Player")};
  EXPECT_EQ(TraceOf(options),
            R"({"t":0.0,"frame":0,"event":"stage","name":"coins"}
{"t":0.5,"frame":1,"event":"vibrate","ms":40}
{"t":0.5,"frame":1,"event":"gold","object":"GameManager","value":10}
{"t":0.5,"frame":1,"event":"items","object":"GameManager","value":[]}
{"t":0.5,"frame":1,"event":"pose","player":[1.0,2.0,3.0],"camera":{"position":[0.0,5.0,-10.0],"rotation":[30.0,0.0,0.0],"fieldOfView":60.0},"objects":[{"path":"Player","position":[1.0,2.0,3.0],"rotation":[0.0,0.0,0.0],"scale":[1.0,1.0,1.0]}]}
{"t":1.0,"frame":2,"event":"harvest","count":2,"share":0.3333}
{"t":1.0,"frame":2,"event":"log","level":"warning","text":"low on seed"}
{"t":1.0,"frame":2,"event":"deactivated","path":"Field/Grass","tag":"Grass"}
{"t":1.0,"frame":2,"event":"items","object":"GameManager","value":["wheat"]}
{"t":1.0,"frame":2,"event":"pose","player":[1.0,2.0,3.0],"camera":{"position":[0.0,5.0,-10.0],"rotation":[30.0,0.0,0.0],"fieldOfView":60.0},"objects":[{"path":"Player","position":[1.0,2.0,3.0],"rotation":[0.0,0.0,0.0],"scale":[1.0,1.0,1.0]}]}
{"t":1.5,"frame":3,"event":"sound","clip":"coin","loop":false,"volume":1.0}
{"t":1.5,"frame":3,"event":"stageEnd"}
{"t":1.5,"frame":3,"event":"end","seconds":1.5,"frames":3,"stageEnded":true}
)");
}

// The trace of a stage built in code the way a stage file is (dormant
// objects, then each root awakened), run in half-second frames with every
// object traced.
std::string TraceOfStage(double seconds, std::function<void(engine::Scene&)> build) {
  std::ostringstream out;
  RunSettings settings;
  settings.seconds = seconds;
  settings.frameTime = 0.5f;
  settings.trace.poseInterval = 0;
  settings.trace.objectFilters = {*ParseObjectFilter("all")};
  settings.traceOut = &out;
  HeadlessRun run(std::move(settings));
  // The builder is captured by value, so the registered stage owns a copy and can build again when
  // the stage is reloaded.
  run.GetEngine().GetStages().Register("story", [build](engine::Engine& engine) { build(engine.GetScene()); });
  EXPECT_TRUE(run.LoadStage("story"));
  run.Run();
  return out.str();
}

// Makes a copy of the "Crop" template on its first frame.
class Sower : public engine::ComponentOf<Sower> {
 protected:
  void OnFrame() override {
    if (sown_) return;
    sown_ = true;
    engine::Scene& scene = GetEngine().GetScene();
    for (engine::SceneObject* root : scene.Roots()) {
      if (root->Name() == "Field") scene.Instantiate(*crop, root);
    }
  }

 public:
  engine::SceneObject* crop = nullptr;

 private:
  bool sown_ = false;
};

TEST(Trace, CopiesMadeDuringPlayAreReportedAndTheirTracedStateFollowed) {
  const std::string trace = TraceOfStage(1, [](engine::Scene& scene) {
    engine::SceneObject& crop = scene.CreateTemplate("Crop");
    // Set on the template and carried over to the copy: the trace shows a random gain of 1, not
    // the script's 10 with its vibration.
    crop.AddComponent<Purse>().randomGold = true;
    engine::SceneObject& field = scene.CreateDormant("Field");
    field.AddComponent<Sower>().crop = &crop;
    scene.Awaken(field);
  });
  // The copy made in frame 1 first runs, and so is first sampled, in frame 2.
  EXPECT_EQ(trace, R"({"t":0.0,"frame":0,"event":"stage","name":"story"}
{"t":0.5,"frame":1,"event":"activated","path":"Field/Crop","tag":"Untagged"}
{"t":1.0,"frame":2,"event":"gold","object":"Field/Crop","value":1}
{"t":1.0,"frame":2,"event":"items","object":"Field/Crop","value":[]}
{"t":1.0,"frame":2,"event":"end","seconds":1.0,"frames":2,"stageEnded":false}
)");
}

// Stops its looping source on its second frame.
class Hush : public engine::ComponentOf<Hush> {
 protected:
  void OnFrame() override {
    if (++frames_ == 2) Object().GetComponent<engine::SoundSource>()->Stop();
  }

 private:
  int frames_ = 0;
};

TEST(Trace, AStoppedVoiceIsTracedAndOneThatPlaysToItsEndIsNot) {
  const std::string trace = TraceOfStage(1.5, [](engine::Scene& scene) {
    engine::SceneObject& radio = scene.CreateDormant("Radio");
    auto& source = radio.AddComponent<engine::SoundSource>();
    source.clip = std::make_shared<engine::SoundClip>("song", 10.0f);
    source.loop = true;
    source.playOnActivate = true;
    radio.AddComponent<Hush>();
    engine::SceneObject& bell = scene.CreateDormant("Bell");
    auto& ring = bell.AddComponent<engine::SoundSource>();
    // At 0.2 seconds the clip is shorter than one frame, so it ends by itself within the run.
    ring.clip = std::make_shared<engine::SoundClip>("ding", 0.2f);
    ring.playOnActivate = true;
    scene.Awaken(radio);
    scene.Awaken(bell);
  });
  EXPECT_THAT(trace, HasSubstr(R"("event":"soundStop","clip":"song"})"));
  EXPECT_THAT(trace, Not(HasSubstr(R"("event":"soundStop","clip":"ding"})")));
}

// Asks for its own stage again on its second frame.
class Restarter : public engine::ComponentOf<Restarter> {
 protected:
  void OnFrame() override {
    // The reload builds a new Restarter whose count starts at 0, so the stage loads again every
    // second frame. In a four-frame run that is frames 2 and 4, and the stage loaded in frame 4
    // gets no gold or items line because its components never run.
    if (++frames_ == 2) GetEngine().GetStages().Reload();
  }

 private:
  int frames_ = 0;
};

TEST(Trace, AStageThatReloadsItselfIsTracedAfresh) {
  const std::string trace = TraceOfStage(2, [](engine::Scene& scene) {
    engine::SceneObject& farm = scene.CreateDormant("Farm");
    farm.AddComponent<Purse>().randomGold = true;
    farm.AddComponent<Restarter>();
    scene.Awaken(farm);
  });
  // The old stage's watch goes with it; the new one's first value is news
  // once its component runs, a frame after the load. Nothing of either stage
  // is reported as activated.
  EXPECT_EQ(trace, R"({"t":0.0,"frame":0,"event":"stage","name":"story"}
{"t":0.5,"frame":1,"event":"gold","object":"Farm","value":1}
{"t":0.5,"frame":1,"event":"items","object":"Farm","value":[]}
{"t":1.0,"frame":2,"event":"stage","name":"story"}
{"t":1.5,"frame":3,"event":"gold","object":"Farm","value":1}
{"t":1.5,"frame":3,"event":"items","object":"Farm","value":[]}
{"t":2.0,"frame":4,"event":"stage","name":"story"}
{"t":2.0,"frame":4,"event":"end","seconds":2.0,"frames":4,"stageEnded":false}
)");
}

// One matching filter is enough, as the pair tag:Rock and path:Field shows. A tag must match in
// full, so Gras fails, while a path is compared from the root as a prefix: Field/ matches
// Field/Grass and Grass does not. An empty list reports no object.
TEST(Trace, ObjectEventsFollowTheFilters) {
  struct Case {
    std::vector<std::string> filters;
    bool reported;
  };
  const Case cases[] = {{{}, false},
                        {{"all"}, true},
                        {{"tag:Grass"}, true},
                        {{"tag:Gras"}, false},
                        {{"path:Field/"}, true},
                        {{"path:Grass"}, false},
                        {{"tag:Rock", "path:Field"}, true}};
  for (const Case& c : cases) {
    TraceOptions options;
    options.poseInterval = 0;
    for (const std::string& filter : c.filters) options.objectFilters.push_back(*ParseObjectFilter(filter));
    const std::string trace = TraceOf(options);
    EXPECT_EQ(trace.find(R"("event":"deactivated","path":"Field/Grass")") != std::string::npos, c.reported)
        << ::testing::PrintToString(c.filters);
    EXPECT_THAT(trace, Not(HasSubstr("\"pose\"")));
  }
}

TEST(Trace, FiltersAreAllATagOrAPathPrefix) {
  // A prefix needs something after its colon and is case-sensitive, and bare words such as Grass
  // or everything are not taken as a tag or as all.
  for (const char* bad : {"", "tag:", "path:", "Grass", "TAG:Grass", "everything"}) {
    EXPECT_FALSE(ParseObjectFilter(bad).has_value()) << bad;
  }
}

TEST(Trace, TheSameRunGivesTheSameBytes) {
  // About 600 frames each (20 seconds at 30 a second), in two separate runs with their own
  // engines. They agree only if the random source starts the same way in both.
  const std::string first = TraceOf({}, 20, 1.0f / 30.0f, true);
  EXPECT_EQ(first, TraceOf({}, 20, 1.0f / 30.0f, true));
  // Random gold changes often: the comparison covers many lines.
  EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 100);
}

TEST(Trace, PosesComeAtMostOnceAFrameHoweverShortTheInterval) {
  struct Case {
    double interval;
    int poses;
  };
  // Three frames of half a second.
  const Case cases[] = {{1e-300, 3}, {1e-9, 3}, {0.25, 3}, {1, 2}, {1e300, 1}};
  // The first pose comes whatever the interval, so even 1e300 gives one. At the other end, 1e-300
  // is lost when added to a time like 0.5 in a double, so a due time advanced by plain addition
  // would not move.
  for (const Case& c : cases) {
    TraceOptions options;
    options.poseInterval = c.interval;
    const std::string trace = TraceOf(options);
    int poses = 0;
    for (std::size_t at = trace.find("\"pose\""); at != std::string::npos; at = trace.find("\"pose\"", at + 1)) ++poses;
    EXPECT_EQ(poses, c.poses) << c.interval;
  }
}

TEST(Trace, NumbersAreRoundedToFourDecimals) {
  struct Case {
    double value;
    std::string written;
  };
  // One third times 10000 rounds to 3333, giving 0.3333. A tiny negative rounds to zero and is
  // written without its sign, 1e13 keeps plain digits, and NaN and infinity become null because
  // JSON has no number for them.
  const Case cases[] = {{1.0 / 3.0, "0.3333"},      {2.00005, "2.0001"},    {-0.00001, "0.0"},
                        {1e13, "10000000000000.0"}, {std::nan(""), "null"}, {-1.0 / 0.0, "null"}};
  for (const Case& c : cases) EXPECT_EQ(TraceNumber(c.value).dump(), c.written) << c.value;
}

}  // namespace
}  // namespace runner::testing
