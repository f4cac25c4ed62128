/*
 * Checks when a stage load takes effect, what it removes and keeps, and which names and files may
 * become stages at all. The fixture registers Meadow in code with a Listener inside it, so heard
 * shows which stage instances were told of a load. The file tests make their own engine over a
 * temporary folder, because the stages folder is passed in through the options at construction.
 * Failed loads are checked by what still runs afterwards as well as by the returned value.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/EngineFixture.h"
#include "engine/scene/Ref.h"
#include "platform/TemporaryFolder.h"

namespace engine::testing {
namespace {

using platform::test::TemporaryFolder;
using ::testing::ElementsAre;

EngineOptions OptionsWithStages(std::filesystem::path folder) {
  EngineOptions options;
  options.stagesFolder = std::move(folder);
  return options;
}

// Subscribes while its stage is being built, which is before StageLoaded is signalled, so it hears
// the load that created it. The connection is a member and ends with the component, so no call
// reaches a destroyed Listener.
class Listener : public ComponentOf<Listener> {
 public:
  explicit Listener(std::vector<std::string>& heard) : heard_(&heard) {}

 protected:
  void OnCreate() override {
    subscription_ = GetEngine().GetStages().StageLoaded().Connect(
        [this](const std::string& stage) { heard_->push_back(Object().Name() + " heard " + stage); });
  }

 private:
  std::vector<std::string>* heard_;
  Connection subscription_;
};

class StageManagerTest : public EngineTest {
 protected:
  StageManagerTest() {
    // The function runs at each load, not at registration, so each Reload makes a new Ground and a
    // new Listener.
    engine.GetStages().Register("Meadow", [this](Engine& built) {
      built.GetScene().CreateObject("Ground");
      built.GetScene().CreateObject("Manager").AddComponent<Listener>(heard);
    });
  }
  std::vector<std::string> heard;
};

TEST_F(StageManagerTest, ReloadReplacesTheStageButKeepsWhatSurvivesLoads) {
  ASSERT_TRUE(engine.GetStages().Load("Meadow"));
  SceneObject& music = GetScene().CreateObject("Music");
  GetScene().KeepAcrossStageLoads(music);
  // A Ref can be asked whether its object is gone. Looking up the path again would find the new
  // Ground and prove nothing about the old one.
  const Ref<SceneObject> oldGround(GetScene().FindByPath("Ground"));
  ASSERT_TRUE(oldGround);

  engine.GetStages().Reload();
  EXPECT_FALSE(oldGround) << "a load asked for outside a frame happens at once";
  EXPECT_NE(GetScene().FindByPath("Music"), nullptr);
  EXPECT_NE(GetScene().FindByPath("Ground"), nullptr);
  // One entry comes from the Load and one from the Reload. A third would mean that the old Manager
  // was still subscribed.
  EXPECT_THAT(heard, ElementsAre("Manager heard Meadow", "Manager heard Meadow"))
      << "each stage's own manager hears its load; the destroyed one no longer listens";
}

TEST_F(StageManagerTest, ALoadAskedForDuringAFrameHappensAtItsEnd) {
  engine.GetStages().Load("Meadow");
  // Drops the entry from the first load, so the size checked below counts just the reloads made
  // during frames.
  heard.clear();
  struct Asker : ComponentOf<Asker> {
    void OnFrame() override { GetEngine().GetStages().Reload(); }
  };
  // The component is added to this one Ground and not in the build function. The first frame asks
  // for the reload, and the second runs a new Ground without an Asker.
  GetScene().FindByPath("Ground")->AddComponent<Asker>();
  const Ref<SceneObject> ground(GetScene().FindByPath("Ground"));
  RunFrames(2);
  EXPECT_FALSE(ground);
  EXPECT_EQ(heard.size(), 1u) << "one reload, applied once; the new stage asks for none";
}

TEST_F(StageManagerTest, UnknownStageIsAnErrorAndTheOldStageStays) {
  engine.GetStages().Load("Meadow");
  EXPECT_FALSE(engine.GetStages().Load("Swamp"));
  EXPECT_EQ(engine.GetStages().ActiveStage(), "Meadow");
  EXPECT_NE(GetScene().FindByPath("Ground"), nullptr);
}

TEST(StageFileTest, AStageFileWithErrorsNeverReplacesTheRunningStage) {
  const TemporaryFolder folder;
  // Each stream is a temporary, closed at the end of its statement, so the files are complete
  // before the engine starts. Their contents do not matter, since the loader below goes by file
  // name.
  std::ofstream(folder.Path() / "broken.json") << "{";
  std::ofstream(folder.Path() / "sound.json") << "{}";
  Engine engine(OptionsWithStages(folder.Path()));
  std::vector<std::string> errors;
  engine.GetLog().SetEchoToStandardError(false);
  engine.GetLog().AddSink([&errors](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  // A prepared stage carries either errors or a build function. The manager can therefore see that
  // a file is unusable before it tears down the running stage.
  engine.GetStages().SetFileLoader([](const std::filesystem::path& file) {
    StageManager::PreparedStage prepared;
    if (file.filename() == "broken.json") {
      prepared.errors = {"broken.json: /: the file ends inside an object", "broken.json: /objects: missing"};
    } else {
      prepared.build = [](Engine& built) { built.GetScene().CreateObject("Ground"); };
    }
    return prepared;
  });

  ASSERT_TRUE(engine.GetStages().Load("sound"));
  EXPECT_FALSE(engine.GetStages().Load("broken"));
  EXPECT_EQ(engine.GetStages().ActiveStage(), "sound");
  EXPECT_NE(engine.GetScene().FindByPath("Ground"), nullptr) << "the old stage still runs";
  // The two problems of broken.json arrive as two separate error entries, with no extra summary
  // entry beside them.
  EXPECT_EQ(errors.size(), 2u) << "every problem is reported";
}

TEST(StageNameTest, OnlyPlainFileNamesAreStageNames) {
  for (const char* name : {"Meadow", "stage_01", "level-2", "v1.2"}) EXPECT_TRUE(IsValidStageName(name)) << name;
  // Covers the empty name, both kinds of slash, a leading dot and a space. The accepted "v1.2"
  // shows that a dot inside a name is fine.
  for (const char* name : {"", "../secret", "a/b", "/etc/passwd", ".hidden", "..", "a\\b", "name with space"}) {
    EXPECT_FALSE(IsValidStageName(name)) << name;
  }
}

TEST(StageFileTest, ResolvesInsideTheFolderOnlyEvenThroughLinks) {
  const TemporaryFolder folder;
  const std::filesystem::path stages = folder.Path() / "stages";
  std::filesystem::create_directories(stages);
  std::ofstream(stages / "meadow.json") << "{}";
  std::ofstream(folder.Path() / "outside.json") << "{}";
  // "escape" is a valid stage name and its link sits inside the folder, so it can be refused only
  // by following the link to its target outside.
  std::filesystem::create_symlink(folder.Path() / "outside.json", stages / "escape.json");

  Engine engine(OptionsWithStages(stages));
  engine.GetLog().SetEchoToStandardError(false);
  StageManager& manager = engine.GetStages();
  EXPECT_TRUE(manager.ResolveStageFile("meadow").has_value());
  EXPECT_FALSE(manager.ResolveStageFile("escape").has_value());
  // The file exists one level up, so the refusal is due to the path and not to a missing file.
  EXPECT_FALSE(manager.ResolveStageFile("../outside").has_value());
  EXPECT_FALSE(manager.ResolveStageFile("missing").has_value());
}

}  // namespace
}  // namespace engine::testing
