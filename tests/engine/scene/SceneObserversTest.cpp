#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes what the scene's observer signals report as "+Name", "-Name" and
// "xName", and the hooks a recorder hears, in one journal, so the order
// between them shows.
class SceneObserversTest : public EngineTest {
 protected:
  SceneObserversTest() {
    activity = GetScene().ActivityChanged().Connect(
        [this](SceneObject& object, bool active) { journal.push_back((active ? "+" : "-") + object.Name()); });
    destroyed = GetScene().Destroyed().Connect([this](SceneObject& object) { journal.push_back("x" + object.Name()); });
  }

  Connection activity;
  Connection destroyed;
};

TEST_F(SceneObserversTest, ActivityReportsEachAwakeObjectWhoseStateFlipsBeforeItsHooks) {
  SceneObject& root = GetScene().CreateObject("Root");
  SceneObject& shown = GetScene().CreateObject("Shown", &root);
  SceneObject& hidden = GetScene().CreateObject("Hidden", &root);
  GetScene().CreateObject("Leaf", &shown).AddComponent<Recorder>(journal, "Leaf");
  hidden.SetActive(false);
  TakeJournal();

  root.SetActive(false);
  // Hidden was already out of the hierarchy: it does not flip.
  EXPECT_THAT(TakeJournal(), ElementsAre("-Root", "-Shown", "-Leaf", "Leaf:Deactivate"));
  root.SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("+Root", "+Shown", "+Leaf", "Leaf:Activate"));

  // A new parent that is hidden hides the object; one that shows it shows it.
  shown.SetParent(&hidden);
  EXPECT_THAT(TakeJournal(), ElementsAre("-Shown", "-Leaf", "Leaf:Deactivate"));
  shown.SetParent(&root);
  EXPECT_THAT(TakeJournal(), ElementsAre("+Shown", "+Leaf", "Leaf:Activate"));
  // Writing the state it already has changes nothing.
  root.SetActive(true);
  EXPECT_THAT(TakeJournal(), IsEmpty());
}

TEST_F(SceneObserversTest, DormantObjectsAndTemplatesReportNothing) {
  SceneObject& dormant = GetScene().CreateDormant("Dormant");
  GetScene().CreateDormant("DormantChild", &dormant);
  SceneObject& prefab = GetScene().CreateTemplate("Prefab");
  GetScene().CreateTemplate("PrefabChild", &prefab);

  dormant.SetActive(false);
  dormant.SetActive(true);
  prefab.SetActive(false);
  prefab.SetActive(true);
  EXPECT_THAT(TakeJournal(), IsEmpty());

  // Once awake, the dormant tree reports like any other.
  GetScene().Awaken(dormant);
  TakeJournal();
  dormant.SetActive(false);
  EXPECT_THAT(TakeJournal(), ElementsAre("-Dormant", "-DormantChild"));
}

TEST_F(SceneObserversTest, AwakeningReportsEachObjectItMakesActiveBeforeItsHooks) {
  SceneObject& prefab = GetScene().CreateTemplate("Prefab");
  prefab.AddComponent<Recorder>(journal, "Prefab");
  GetScene().CreateTemplate("Shown", &prefab).AddComponent<Recorder>(journal, "Shown");
  GetScene().CreateTemplate("Hidden", &prefab).SetActive(false);
  SceneObject& hiding = GetScene().CreateTemplate("Hiding", &prefab);
  hiding.AddComponent<Recorder>(journal, "Hiding").onCreate = [](Recorder& self) { self.Object().SetActive(false); };
  SceneObject& parked = GetScene().CreateObject("Parked");
  parked.SetActive(false);
  TakeJournal();

  GetScene().Instantiate(prefab);
  // A hidden child stays unreported; one its own hook hides reports both ways.
  EXPECT_THAT(TakeJournal(), ElementsAre("+Prefab", "Prefab:Create", "Prefab:Activate", "+Shown", "Shown:Create",
                                         "Shown:Activate", "+Hiding", "Hiding:Create", "-Hiding"));
  // A copy made under a hidden parent is not active, so not reported.
  GetScene().Instantiate(prefab, &parked);
  EXPECT_THAT(TakeJournal(), ElementsAre("Prefab:Create", "Shown:Create", "Hiding:Create"));

  SceneObject& dormant = GetScene().CreateDormant("Dormant");
  GetScene().CreateDormant("DormantChild", &dormant);
  GetScene().Awaken(dormant);
  GetScene().Awaken(dormant);
  EXPECT_THAT(TakeJournal(), ElementsAre("+Dormant", "+DormantChild"));
}

TEST_F(SceneObserversTest, DestructionReportsTheRootGameCodeDestroysOnce) {
  SceneObject& root = GetScene().CreateObject("Root");
  GetScene().CreateObject("Child", &root);
  SceneObject& later = GetScene().CreateObject("Later");

  GetScene().Destroy(root);
  GetScene().Destroy(root);
  // Hidden on its way out, it is not reported again.
  root.SetActive(false);
  EXPECT_THAT(TakeJournal(), ElementsAre("xRoot"));
  // A delayed destruction is reported when it happens.
  GetScene().Destroy(later, 0.05f);
  EXPECT_THAT(TakeJournal(), IsEmpty());
  RunFrames(2);
  EXPECT_THAT(TakeJournal(), ElementsAre("xLater"));
}

TEST_F(SceneObserversTest, StageLoadsTearDownWithoutReports) {
  StageManager& stages = engine.GetStages();
  stages.Register("first", [](Engine& built) {
    SceneObject& root = built.GetScene().CreateObject("First");
    built.GetScene().CreateObject("FirstChild", &root);
  });
  stages.Register("second", [](Engine& built) { built.GetScene().CreateObject("Second"); });
  ASSERT_TRUE(stages.Load("first"));
  ASSERT_TRUE(stages.Load("second"));
  EXPECT_THAT(TakeJournal(), IsEmpty());
}

TEST_F(SceneObserversTest, StageBuildsReportNoActivityButWhatComesAfterDoes) {
  StageManager& stages = engine.GetStages();
  // Built the way a stage file is: dormant, then each root awakened; a hook
  // hides an object while the stage is still being built.
  stages.Register("farm", [this](Engine& built) {
    Scene& scene = built.GetScene();
    SceneObject& root = scene.CreateDormant("Farm");
    SceneObject& barn = scene.CreateDormant("Barn", &root);
    scene.CreateDormant("Field", &root).AddComponent<Recorder>(journal, "Field").onCreate = [&barn](Recorder&) {
      barn.SetActive(false);
    };
    scene.CreateTemplate("Crop");
    scene.Awaken(root);
  });
  ASSERT_TRUE(stages.Load("farm"));
  EXPECT_THAT(TakeJournal(), ElementsAre("Field:Create", "Field:Activate"));

  GetScene().Instantiate(*GetScene().FindByPath("Farm"));
  GetScene().FindByPath("Farm/Barn")->SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("+Farm", "+Field", "Field:Create", "Field:Activate", "+Barn"));
}

TEST_F(SceneObserversTest, JournalIsHeardOnlyWhileSomeoneListens) {
  Journal& entries = engine.GetJournal();
  EXPECT_FALSE(entries.IsListened());
  entries.Record({"unheard", {}});

  std::vector<std::string> heard;
  {
    Connection listening = entries.Entries().Connect([&heard](const JournalEntry& entry) {
      std::string text = entry.event;
      for (const auto& [key, value] : entry.fields) text += " " + key + "=" + std::to_string(value.index());
      heard.push_back(text);
    });
    EXPECT_TRUE(entries.IsListened());
    entries.Record({"sound", {{"index", 3}, {"loud", true}}});
    entries.Record({"stageEnd", {{"score", 1.5f}, {"name", std::string("farm")}}});
  }
  EXPECT_FALSE(entries.IsListened());
  entries.Record({"unheard", {}});
  // Fields keep their order and kinds (index 0 bool, 1 int, 2 float, 3 string).
  EXPECT_THAT(heard, ElementsAre("sound index=1 loud=0", "stageEnd score=2 name=3"));
}

}  // namespace
}  // namespace engine::testing
