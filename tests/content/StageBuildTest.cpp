/*
 * Checks that stage files turn into the scene they describe. Most tests write a JSON text to a
 * folder, have the loader prepare and build it into an engine, and then read the scene back
 * through paths and components. One test goes through a StageManager instead, to see what a
 * refused stage leaves behind. The fixture gives each test a fresh folder, registry, loader and
 * engine, so no scene carries over from one test to the next.
 */
#include <gtest/gtest.h>

#include "content/StageTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"

namespace content::testing {
namespace {

using engine::SceneObject;

class StageBuildTest : public ::testing::Test {
 protected:
  StageBuildTest() { engine.GetLog().SetEchoToStandardError(false); }

  // Builds the stage; fails the test with its errors when it has any.
  void Build(const std::string& text) {
    // Preparing comes first and building second, so a text with errors never reaches the engine.
    // ASSERT_TRUE returns from Build alone and prints just the first error.
    const auto prepared = loader.Prepare(folder.Write("stage.json", text));
    ASSERT_TRUE(prepared.errors.empty()) << prepared.errors.front();
    prepared.build(engine);
  }
  SceneObject& Find(std::string_view path) {
    SceneObject* found = engine.GetScene().FindByPath(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  SceneObject* ObjectOf(engine::Handle handle) {
    // Asking for HandleKind::Object is what justifies the cast.
    return static_cast<SceneObject*>(engine::HandleTable::Resolve(handle, engine::HandleKind::Object));
  }

  StageFolder folder;
  // Declared before the loader, which is constructed from it: members are built in the order of
  // their declaration.
  engine::ComponentRegistry registry = MakeTestRegistry();
  StageLoader loader{registry};
  engine::Engine engine;
};

// One stage that fills many kinds of Tally field at once. References come as an id (#label), a
// path (Canvas/Popup) and an asset name (rock). The second pool leaves out its piece and size to
// show the defaults, and the Crate template holds a Tally that points at the Crate itself and its
// Lid, which the copying checks rely on.
constexpr const char* kShop = R"({
  "stage": 1,
  "assets": {"meshes": {"rock": {"primitive": "box", "size": [1, 2, 1]}}},
  "templates": [
    {"name": "Crate", "id": "crate", "tag": "Loot", "components": [
      {"type": "TextLabel", "text": "crate"},
      {"type": "Tally", "label": "Crate", "target": "Crate/Lid"}
    ], "children": [{"name": "Lid"}]}
  ],
  "objects": [
    {"name": "Canvas", "layer": 5, "children": [
      {"name": "Label", "id": "label", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "components": [{"type": "TextLabel", "text": "gold"}]},
      {"name": "Popup", "popup": true, "active": false}
    ]},
    {"name": "Shop", "tag": "Shop", "components": [
      {"type": "Tally", "note": "hi", "label": "#label", "speed": 4.5, "count": 7, "flavour": "Sweet",
       "tint": [1, 0.5, 0], "offset": [3, 4], "turn": [0, 0, 90], "mask": [0, 8], "target": "Canvas/Popup",
       "pools": [{"tag": "grass", "piece": "#crate", "size": 2}, {"tag": "wood"}],
       "onDone": [{"target": "Shop", "operation": "Grow", "argument": 5},
                  {"target": "#label", "operation": "SetText", "argument": "sold"}],
       "mesh": "rock", "done": true}
    ]}
  ]
})";

TEST_F(StageBuildTest, StageFileBuildsTheSceneItDescribes) {
  Build(kShop);
  SceneObject& canvas = Find("Canvas");
  SceneObject& label = Find("Canvas/Label");
  SceneObject& popup = Find("Canvas/Popup");
  SceneObject& shop = Find("Shop");
  EXPECT_EQ(canvas.Layer(), 5);
  EXPECT_EQ(canvas.Tag(), "Untagged");
  EXPECT_EQ(label.Parent(), &canvas);
  EXPECT_EQ(label.GetTransform().LocalPosition(), engine::Vector3(1, 2, 3));
  // The angle is worked out from the stored rotation, so it is compared with a tolerance and not
  // exactly.
  EXPECT_NEAR(label.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(label.GetTransform().LocalScale(), engine::Vector3(2, 2, 2));
  EXPECT_FALSE(popup.ActiveSelf());
  EXPECT_TRUE(label.ActiveInHierarchy());
  EXPECT_EQ(shop.Tag(), "Shop");

  const Tally* tally = shop.GetComponent<Tally>();
  ASSERT_NE(tally, nullptr);
  // The file names an object, but the field holds a label: the loader has to pick the TextLabel on
  // that object.
  EXPECT_EQ(tally->label.Get(), label.GetComponent<engine::TextLabel>());
  EXPECT_EQ(tally->speed, 4.5f);
  EXPECT_EQ(tally->count, 7);
  EXPECT_EQ(tally->flavour, Flavour::Sweet);
  // The file gives three parts, so the fourth is filled in as 1.
  EXPECT_EQ(tally->tint, engine::Color(1, 0.5f, 0, 1));
  EXPECT_EQ(tally->offset, engine::Vector2(3, 4));
  EXPECT_NEAR(tally->turn.EulerAngles().z, 90.0f, 1e-3f);
  // The list holds layer numbers, not bits: [0, 8] sets bits 0 and 8, which makes 257.
  EXPECT_EQ(tally->mask, (1u << 0) | (1u << 8));
  EXPECT_EQ(tally->target.Get(), &popup);
  EXPECT_EQ(tally->note, "hi");
  EXPECT_TRUE(tally->done);
  ASSERT_NE(tally->mesh, nullptr);
  ASSERT_EQ(tally->pools.size(), 2u);
  EXPECT_EQ(tally->pools[0].tag, "grass");
  ASSERT_NE(tally->pools[0].piece.Get(), nullptr);
  // The pool refers to the template itself; no copy is made for it.
  EXPECT_TRUE(tally->pools[0].piece->IsTemplate());
  EXPECT_EQ(tally->pools[0].size, 2);
  EXPECT_EQ(tally->pools[1].size, 3) << "a member left out keeps its default";
  ASSERT_EQ(tally->onDone.size(), 2u);
  EXPECT_EQ(tally->onDone[0].target.Get(), &shop);
  EXPECT_EQ(tally->onDone[0].operation, "Grow");
  EXPECT_EQ(tally->onDone[0].argument, engine::OperationArgument(5));
  EXPECT_EQ(tally->onDone[1].argument, engine::OperationArgument(std::string("sold")));

  // An object marked as a popup is listed even though it starts inactive.
  ASSERT_EQ(loader.LastBuilt().popups.size(), 1u);
  EXPECT_EQ(ObjectOf(loader.LastBuilt().popups[0]), &popup);

  // Template copies point inside themselves, not at the template.
  SceneObject& crate = *tally->pools[0].piece.Get();
  SceneObject& copy = engine.GetScene().Instantiate(crate);
  const Tally* copied = copy.GetComponent<Tally>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->label.Get(), copy.GetComponent<engine::TextLabel>());
  ASSERT_EQ(copy.Children().size(), 1u);
  EXPECT_EQ(copied->target.Get(), copy.Children()[0]);
  // Making a copy must leave the template's own references where they were.
  EXPECT_EQ(crate.GetComponent<Tally>()->target.Get(), crate.Children()[0]);
}

TEST_F(StageBuildTest, LeftOutFieldsKeepDefaultsAndBoundCallsRun) {
  Build(StageWith(R"([{"name": "Shop", "components": [{"type": "TextLabel"},
    {"type": "Tally", "label": "Shop", "onDone": [{"target": "Shop", "operation": "Grow", "argument": 2},
      {"target": "Shop", "operation": "Scale", "argument": 3}, {"target": "Shop", "operation": "Reset"}]}]}])"));
  Tally* tally = Find("Shop").GetComponent<Tally>();
  ASSERT_NE(tally, nullptr);
  EXPECT_EQ(tally->speed, 2.0f);
  EXPECT_EQ(tally->flavour, Flavour::Sour);
  // Drops the Reset call so that only Grow and Scale run. Grow with 2 brings gold to 2, and Scale
  // with 3 takes the default speed of 2 to 6. Reset still serves the test by being accepted
  // without an argument.
  tally->onDone.pop_back();
  engine::InvokeBoundCalls(tally->onDone);
  EXPECT_EQ(tally->gold, 2);
  EXPECT_EQ(tally->speed, 6.0f) << "a whole number given to a number parameter arrives as a number";
}

TEST_F(StageBuildTest, FieldsAreWrittenInDeclarationOrder) {
  Build(StageWith(R"([{"name": "G", "components": [{"type": "Gauge", "amount": 5, "limit": 10}]}])"));
  const auto* gauge = Find("G").GetComponent<Gauge>();
  ASSERT_NE(gauge, nullptr);
  // Read after both fields are written, so the limit of 10 must not have disturbed the amount of
  // 5.
  EXPECT_EQ(gauge->Amount(), 5);
}

TEST_F(StageBuildTest, AnimatorGetsAControllerWhoseEventsItsObjectDeclares) {
  // The TextLabel is there because it declares SetText, the operation the clip event calls; a
  // controller whose events no component of the object declares is refused.
  Build(StageWith(R"([{"name": "Walker", "components": [{"type": "TextLabel"},
      {"type": "Animator", "controller": "walk"}]}])",
                  R"("assets": {"controllers": {"walk": {"states": [{"name": "Walk",
                      "events": [{"time": 0.5, "operation": "SetText", "argument": "step"}]}],
                      "defaultState": "Walk"}}}, )"));
  const auto* animator = Find("Walker").GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->Controller(), nullptr);
  EXPECT_EQ(animator->Controller()->States().front().events.front().operation, "SetText");
}

TEST_F(StageBuildTest, StageWithErrorsLeavesTheOldStageRunning) {
  // Both stages set a popup and their own gravity, so that anything the bad one applied would
  // show. Its first object is well formed; only the second, whose name is a number, is wrong, and
  // that must be enough to refuse the whole stage.
  folder.Write("good.json",
               StageWith(R"([{"name": "Old", "popup": true}])", R"("settings": {"gravity": [0, -5, 0]}, )"));
  folder.Write("bad.json", StageWith(R"([{"name": "New", "popup": true}, {"name": 3}])",
                                     R"("settings": {"gravity": [0, -1, 0]}, )"));
  engine::StageManager stages(engine, folder.Path());
  loader.Install(stages);
  std::vector<std::string> logged;
  // The message arrives as a view, so the sink stores a copy that outlives the call.
  engine.GetLog().AddSink([&logged](engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
  ASSERT_TRUE(stages.Load("good"));
  EXPECT_FALSE(stages.Load("bad"));
  EXPECT_NE(engine.GetScene().FindByPath("Old"), nullptr);
  EXPECT_EQ(engine.GetScene().FindByPath("New"), nullptr);
  EXPECT_EQ(stages.ActiveStage(), "good");
  EXPECT_EQ(engine.GetPhysics().Gravity(), engine::Vector3(0, -5, 0)) << "the broken stage's settings stay unapplied";
  // The loader's record of its last build must also still describe the good stage, with a handle
  // that resolves to the living object.
  ASSERT_EQ(loader.LastBuilt().popups.size(), 1u);
  EXPECT_EQ(ObjectOf(loader.LastBuilt().popups[0]), engine.GetScene().FindByPath("Old"));
  ASSERT_FALSE(logged.empty());
  // A logged error joins the file's path, the pointer to the faulty value and the message. The
  // pointer counts from zero, so /objects/1 is the second object.
  EXPECT_EQ(logged.back(),
            (folder.Path() / "bad.json").string() + ": /objects/1/name: expected a string, got the number 3");
}

// Twins told apart by ids, an id on a template's child, a template pointing
// at a scene object, and the first of two fitting components.
TEST_F(StageBuildTest, ReferencesReachTheObjectsTheyName) {
  Build(StageWith(R"([
      {"name": "Twin", "id": "first"}, {"name": "Twin", "id": "second", "children": [{"name": "Inner"}]},
      {"name": "Labels", "components": [{"type": "TextLabel", "text": "one"}, {"type": "TextLabel", "text": "two"}]},
      {"name": "Shop", "components": [{"type": "Tally", "label": "Labels", "target": "#second",
        "pools": [{"tag": "a", "piece": "Twin/Inner"}, {"tag": "b", "piece": "#lid"}]}]}])",
                  R"("templates": [{"name": "Crate", "components": [{"type": "TextLabel"},
                      {"type": "Tally", "label": "Crate", "target": "Shop",
                       "onDone": [{"target": "Crate", "operation": "Reset"}]}],
                      "children": [{"name": "Lid", "id": "lid"}]}], )"));
  SceneObject& shop = Find("Shop");
  const Tally* tally = shop.GetComponent<Tally>();
  ASSERT_NE(tally, nullptr);
  // The path Twin fits two objects, so the second twin is taken by its place among the roots,
  // which follows the file.
  const SceneObject& second = *engine.GetScene().Roots()[1];
  EXPECT_EQ(tally->target.Get(), &second);
  EXPECT_EQ(tally->label.Get(), Find("Labels").GetComponent<engine::TextLabel>());
  EXPECT_EQ(tally->label->text, "one");
  ASSERT_EQ(tally->pools.size(), 2u);
  // Twin alone would be ambiguous, but Twin/Inner is not: only the second twin has an Inner.
  EXPECT_EQ(tally->pools[0].piece.Get(), second.Children()[0]);
  ASSERT_NE(tally->pools[1].piece.Get(), nullptr);
  // The id #lid sits on a child of the template, so the template is reached through the lid's
  // parent.
  SceneObject& crate = *tally->pools[1].piece->Parent();
  EXPECT_TRUE(crate.IsTemplate());
  EXPECT_EQ(crate.GetComponent<Tally>()->target.Get(), &shop);
  SceneObject& copy = engine.GetScene().Instantiate(crate);
  const Tally* copied = copy.GetComponent<Tally>();
  EXPECT_EQ(copied->target.Get(), &shop) << "a reference out of a template stays put in copies";
  ASSERT_EQ(copied->onDone.size(), 1u);
  EXPECT_EQ(copied->onDone[0].target.Get(), &copy) << "a call into its own template calls the copy";
}

// An inactive parent keeps its active children out of the world, and
// placement is taken as local to the parent.
TEST_F(StageBuildTest, InactiveParentsAndLocalPlacement) {
  Build(StageWith(R"([{"name": "Hidden", "active": false, "position": [10, 0, 0], "layer": 3,
      "children": [{"name": "Child", "position": [1, 0, 0], "layer": 4}]}])"));
  SceneObject& child = Find("Hidden/Child");
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_EQ(child.Layer(), 4);
  EXPECT_EQ(child.GetTransform().LocalPosition(), engine::Vector3(1, 0, 0));
  // The parent stands at 10 and the child 1 further along x, which makes 11 in the world, even
  // while both are out of it.
  EXPECT_EQ(child.GetTransform().Position(), engine::Vector3(11, 0, 0));
}

}  // namespace
}  // namespace content::testing
