/*
 * Runs stage files from the source tree through StageLoader. Check returns a list of errors, which
 * must be empty for the files under stages and must hold several places for the broken fixtures.
 * Prepare returns errors together with a build step, and the TestStage tests run that step on an
 * Engine and then look up objects in its scene. They assert that the errors are empty first, so
 * build is not reached for a stage that was refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "content/StageTestSupport.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "runner/ComponentCatalog.h"

namespace content::testing {
namespace {

// Looks at the folder itself and not at its subfolders. Directory iteration has no fixed order, so
// the sort makes failures come out in the same order on every machine. A folder that does not
// exist throws, which fails the test.
std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// No errors give an empty string, so comparing the result with "" both checks a stage and prints
// each of its problems when the check fails.
std::string Errors(const std::vector<StageError>& errors) {
  std::string all;
  for (const StageError& error : errors) all += "\n  " + error.Format();
  return all;
}

TEST(StageFilesTest, EveryShippedStagePassesTheCheck) {
  engine::ComponentRegistry registry;
  runner::RegisterStageComponents(registry);  // shipped stages use the game's types
  const StageLoader loader(registry);
  const auto stages = JsonFilesIn(SourceRoot() / "stages");
  // Without this, an empty folder would let the loop below pass with nothing checked.
  ASSERT_FALSE(stages.empty());
  for (const auto& stage : stages) EXPECT_EQ(Errors(loader.Check(stage)), "") << stage;
}

TEST(StageFilesTest, EveryBrokenFixtureReportsSeveralProblems) {
  const engine::ComponentRegistry registry = MakeTestRegistry();
  const StageLoader loader(registry);
  for (const auto& fixture : JsonFilesIn(SourceRoot() / "tests/content/fixtures")) {
    const std::vector<StageError> errors = loader.Check(fixture);
    std::set<std::string> pointers;
    // A set counts places, not errors: two errors at the same pointer count once.
    for (const StageError& error : errors) pointers.insert(error.pointer);
    // A syntax error stops the reading at once; every other fixture shows
    // several problems, each in its own place.
    const bool syntax = !errors.empty() && errors[0].pointer.rfind("line ", 0) == 0;
    // A fixture without errors has syntax false and no pointers, so it fails here as 0 against 3.
    // One with a syntax error needs just the one place.
    EXPECT_GE(pointers.size(), syntax ? 1u : 3u) << fixture << Errors(errors);
  }
}

TEST(StageFilesTest, SeveralProblemsOfOneFileAreAllReported) {
  const engine::ComponentRegistry registry = MakeTestRegistry();
  const auto errors = StageLoader(registry).Check(SourceRoot() / "tests/content/fixtures/broken-references.json");
  std::vector<std::string> found;
  for (const StageError& error : errors) found.push_back(error.pointer + ": " + error.message);
  const std::string button = "/objects/0/children/0/components/1/onClick";
  const std::string slider = "/objects/0/children/2/components/1";
  const std::vector<std::string> expected = {
      button + "/0/target: no object has the id \"nobody\"",
      button + "/1/operation: no component of \"Canvas/Label\" declares the operation \"Explode\"",
      button + "/2/argument: \"SetText\" takes a string, got the number 3",
      slider +
          "/direction: unknown direction \"Upwards\"; expected one of LeftToRight, RightToLeft, BottomToTop, "
          "TopToBottom",
      slider + "/fillRect: no object at the path \"Canvas/Nowhere\"",
      slider +
          "/handleRect: the path \"Canvas\" names 2 objects; give the one you mean an id and refer to it as "
          "\"#id\"",
  };
  // Each expected text must match an error exactly, pointer and message both. Order does not
  // matter, and further errors in the fixture are allowed.
  for (const std::string& error : expected) {
    EXPECT_NE(std::find(found.begin(), found.end(), error), found.end()) << error << Errors(errors);
  }
}

class TestStage : public ::testing::Test {
 protected:
  TestStage() {
    engine.GetLog().SetEchoToStandardError(false);
    engine::RegisterEngineComponents(registry);
  }
  // Members are initialised in the order they are declared, so registry must stay above loader,
  // which is constructed from it. The constructor body, which registers the components, runs after
  // both exist.
  engine::ComponentRegistry registry;
  StageLoader loader{registry};
  engine::Engine engine;
};

TEST_F(TestStage, BuildsItsWorldAndInterface) {
  const auto prepared = loader.Prepare(SourceRoot() / "stages/test.json");
  ASSERT_TRUE(prepared.errors.empty()) << prepared.errors.front();
  prepared.build(engine);
  // One frame of a thirtieth of a second runs before the scene is examined, so the stage is seen
  // after the engine has updated it and not just as it was built.
  engine.RunFrame(1.0f / 30.0f);
  engine::Scene& scene = engine.GetScene();
  ASSERT_NE(scene.FindWithTag("Player"), nullptr);
  ASSERT_NE(scene.FindWithTag("MainCamera"), nullptr);
  const auto* market = scene.FindByPath("Market")->GetComponent<engine::BoxCollider>();
  ASSERT_NE(market, nullptr);
  EXPECT_TRUE(market->IsTrigger());
  const auto* joystick = scene.FindByPath("Canvas/Joystick")->GetComponent<engine::VirtualJoystick>();
  ASSERT_NE(joystick, nullptr);
  EXPECT_EQ(joystick->knob.Get(), scene.FindByPath("Canvas/Joystick/Knob"));

  // No frame runs between the click and the next check, so the button's call must change the
  // label's text before Click returns.
  scene.FindByPath("Canvas/Shop")->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(scene.FindByPath("Canvas/Gold")->GetComponent<engine::TextLabel>()->text, "shop opened");
  EXPECT_FLOAT_EQ(scene.FindByPath("Canvas/Music")->GetComponent<engine::Slider>()->Value(), 0.8f);
  // This has to stop the test on a wrong size, because the next line reads the first popup.
  ASSERT_EQ(loader.LastBuilt().popups.size(), 1u);
  EXPECT_EQ(loader.LastBuilt().popups[0], scene.FindByPath("Canvas/Popup")->GetHandle());
}

// The example in the format's documentation is a stage that loads.
TEST_F(TestStage, DocumentedExampleLoads) {
  std::ifstream doc(SourceRoot() / "docs/stage-format.md");
  std::stringstream text;
  text << doc.rdbuf();
  const std::string markdown = text.str();
  const std::string heading = "## A complete example";
  const std::size_t section = markdown.find(heading);
  ASSERT_NE(section, std::string::npos);
  // The search starts at the heading, so JSON blocks earlier in the document are passed over. The
  // opening fence "```json\n" is 8 characters long, so the example begins at start + 8. It ends
  // before the line break that precedes the closing fence, which gives the length end - start - 8.
  const std::size_t start = markdown.find("```json\n", section);
  const std::size_t end = markdown.find("\n```", start + 8);
  ASSERT_NE(end, std::string::npos);
  StageFolder folder;
  const auto prepared = loader.Prepare(folder.Write("example.json", markdown.substr(start + 8, end - start - 8)));
  ASSERT_TRUE(prepared.errors.empty()) << prepared.errors.front();
  prepared.build(engine);
  EXPECT_NE(engine.GetScene().FindWithTag("Player"), nullptr);
}

}  // namespace
}  // namespace content::testing
