/*
 * Follows objects and components from creation to destruction and checks which hooks run, in which
 * order and in which frame. Recorder components add a line to a shared journal for each hook, and
 * TakeJournal returns the lines and empties it, so a bare call drops what a test does not look at.
 * Creation and activation hooks run inside the call that causes them, while set-up, steps and
 * destruction wait for RunFrames. Other tests cover paths, tags, references, template copies and a
 * slot for a single instance.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/scene/InstanceSlot.h"
#include "engine/scene/Ref.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class LifecycleTest : public EngineTest {
 protected:
  Recorder& AddRecorder(SceneObject& object, const std::string& name) {
    return object.AddComponent<Recorder>(journal, name);
  }
};

TEST_F(LifecycleTest, CreationHooksRunAtOnceAndSetUpBeforeTheFirstFrame) {
  AddRecorder(GetScene().CreateObject("A"), "A");
  AddRecorder(GetScene().CreateObject("B"), "B");
  EXPECT_THAT(TakeJournal(), ElementsAre("A:Create", "A:Activate", "B:Create", "B:Activate"));

  RunFrames(1);
  // Each phase passes over all objects before the next begins: set-up, frame steps, late steps.
  EXPECT_THAT(TakeJournal(), ElementsAre("A:SetUp", "B:SetUp", "A:Frame", "B:Frame", "A:LateFrame", "B:LateFrame"));
  RunFrames(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("A:Frame", "B:Frame", "A:LateFrame", "B:LateFrame"));
}

TEST_F(LifecycleTest, ObjectMadeDuringAFrameStartsInTheNextOne) {
  Recorder& maker = AddRecorder(GetScene().CreateObject("Maker"), "Maker");
  RunFrames(1);
  maker.onFrame = [this](Recorder& self) {
    self.onFrame = nullptr;
    AddRecorder(GetScene().CreateObject("Late"), "Late");
  };
  TakeJournal();

  RunFrames(1);
  // Late is made while the step phase is under way, so it joins neither that phase nor the late
  // one; its set-up waits for the next frame.
  EXPECT_THAT(TakeJournal(), ElementsAre("Maker:Frame", "Late:Create", "Late:Activate", "Maker:LateFrame"));
  RunFrames(1);
  EXPECT_THAT(TakeJournal(),
              ElementsAre("Late:SetUp", "Maker:Frame", "Late:Frame", "Maker:LateFrame", "Late:LateFrame"));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedButSetUpOnlyAfterActivation) {
  SceneObject& object = GetScene().CreateDormant("Sleeper");
  // Switched off while dormant, so that Awaken runs the creation hook but no activation.
  object.SetActive(false);
  AddRecorder(object, "S");
  GetScene().Awaken(object);
  RunFrames(2);
  EXPECT_THAT(TakeJournal(), ElementsAre("S:Create"));

  object.SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("S:Activate"));
  RunFrames(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("S:SetUp", "S:Frame", "S:LateFrame"));

  object.SetActive(false);
  object.SetActive(true);
  RunFrames(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("S:Deactivate", "S:Activate", "S:Frame", "S:LateFrame"))
      << "set-up happens once";
}

TEST_F(LifecycleTest, ParentActivityReachesTheWholeSubtree) {
  SceneObject& parent = GetScene().CreateObject("Parent");
  SceneObject& child = GetScene().CreateObject("Child", &parent);
  SceneObject& hidden = GetScene().CreateObject("Hidden", &child);
  // Switched off before its recorder is added, so H gets no activation in this test, whatever the
  // parent does.
  hidden.SetActive(false);
  AddRecorder(child, "C");
  AddRecorder(hidden, "H");
  TakeJournal();

  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_THAT(TakeJournal(), ElementsAre("C:Deactivate"));

  parent.SetActive(true);
  EXPECT_TRUE(child.ActiveInHierarchy());
  EXPECT_FALSE(hidden.ActiveInHierarchy()) << "its own flag still holds it back";
  EXPECT_THAT(TakeJournal(), ElementsAre("C:Activate"));

  EXPECT_TRUE(GetScene().FindByPath("Parent/Child/Hidden") == &hidden);
  // Accepting it would close a loop: Hidden lies below Child, which lies below Parent.
  EXPECT_FALSE(parent.SetParent(&hidden)) << "a parent inside its own subtree is refused";
}

TEST_F(LifecycleTest, DestructionHappensAtTheEndOfTheFrameAndEmptiesEveryReference) {
  SceneObject& doomed = GetScene().CreateObject("Doomed");
  SceneObject& child = GetScene().CreateObject("Child", &doomed);
  Recorder& recorder = AddRecorder(doomed, "D");
  AddRecorder(child, "C");
  const Ref<SceneObject> objectRef(doomed);
  const Ref<Recorder> componentRef(recorder);
  const Ref<SceneObject> childRef(child);
  RunFrames(1);
  TakeJournal();

  GetScene().Destroy(doomed);
  EXPECT_TRUE(objectRef) << "still there until the frame ends";
  RunFrames(1);
  // The tree is gone through twice, parent before child: all deactivations, then all destructions.
  EXPECT_THAT(TakeJournal(), ElementsAre("D:Deactivate", "C:Deactivate", "D:Destroy", "C:Destroy"))
      << "no step after being marked; deactivation before destruction";
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(objectRef.Get(), nullptr);
  EXPECT_EQ(GetScene().FindByPath("Doomed"), nullptr);

  // A slot reused by a new object must not revive the old reference.
  GetScene().CreateObject("Newcomer");
  EXPECT_FALSE(objectRef);
}

TEST_F(LifecycleTest, AChildMovedOutOfADoomedTreeStillGoes) {
  SceneObject& doomed = GetScene().CreateObject("Doomed");
  SceneObject& child = GetScene().CreateObject("Child", &doomed);
  const Ref<SceneObject> childRef(child);
  GetScene().Destroy(doomed);
  // Destroy has marked the child together with its parent; moving it out afterwards does not take
  // the mark away.
  child.SetParent(nullptr);
  RunFrames(1);
  EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, PathsFindTheFirstMadeAmongTwins) {
  SceneObject& first = GetScene().CreateObject("Field");
  SceneObject& second = GetScene().CreateObject("Field");
  GetScene().CreateObject("Tuft", &first);
  SceneObject& deep = GetScene().CreateObject("Rock", &second);
  EXPECT_EQ(GetScene().FindByPath("Field"), &first);
  // The first twin has a Tuft but no Rock, so the lookup must not give up there.
  EXPECT_EQ(GetScene().FindByPath("Field/Rock"), &deep) << "the search goes on into the second twin";
  EXPECT_EQ(GetScene().FindByPath("Field/Missing"), nullptr);
  EXPECT_EQ(GetScene().FindByPath(""), nullptr);
  EXPECT_EQ(deep.Path(), "Field/Rock");
}

TEST_F(LifecycleTest, DelayedDestructionWaitsItsGameTime) {
  SceneObject& object = GetScene().CreateObject("Brief");
  const Ref<SceneObject> ref(object);
  // At 1/30 s a frame this is six frames: after five, about 0.17 s, the object is still there.
  GetScene().Destroy(object, 0.2f);
  RunFrames(5);
  EXPECT_TRUE(ref);
  RunFrames(1);
  EXPECT_FALSE(ref);
}

struct Holder : ComponentOf<Holder> {
  int amount = 0;
  Ref<SceneObject> inside;
  Ref<SceneObject> outside;
  // Instantiate repoints the handles visited here. A reference left out would keep leading into
  // the template; amount needs no visit, being a plain value.
  void VisitReferences(ReferenceVisitor& visitor) override {
    visitor.Visit(inside.MutableHandle());
    visitor.Visit(outside.MutableHandle());
  }
};

// One round: names to create, names to destroy, and what must then remain, in order of creation.
// Rounds build on each other, so the survivors of one are the starting point of the next.
struct DestructionRound {
  std::vector<std::string> made;
  std::vector<std::string> destroyed;
  std::vector<std::string> left;
};

// Destroyed objects leave gaps that are squeezed out only once enough have
// gone: whatever remains is still found and stepped in the order it was made.
TEST_F(LifecycleTest, WhatRemainsKeepsItsOrderRoundAfterRoundOfDestruction) {
  const auto make = [this](const std::string& name) {
    SceneObject& thing = GetScene().CreateObject(name);
    AddRecorder(thing, name);
    thing.AddComponent<Holder>();  // has no step, so it is not stepped
  };
  for (const char* name : {"A", "B", "C", "D", "E", "F"}) make(name);
  const std::vector<DestructionRound> rounds{
      {{}, {"B", "D"}, {"A", "C", "E", "F"}},
      {{"G"}, {"A", "C"}, {"E", "F", "G"}},  // more than half gone
      {{"H"}, {"F"}, {"E", "G", "H"}},
      {{}, {"E", "G"}, {"H"}},
  };
  for (const DestructionRound& round : rounds) {
    for (const std::string& name : round.made) make(name);
    for (const std::string& name : round.destroyed) GetScene().Destroy(*GetScene().FindByPath(name));
    RunFrames(1);
    // The first frame carries out the destruction and sets up the newcomers. Its lines are
    // dropped, so the second frame holds nothing but steps.
    TakeJournal();
    RunFrames(1);
    std::vector<std::string> expected;
    // After the second round this gives E, F and G with :Frame, then the same three with
    // :LateFrame.
    for (const char* step : {":Frame", ":LateFrame"}) {
      for (const std::string& name : round.left) expected.push_back(name + step);
    }
    EXPECT_EQ(TakeJournal(), expected);
    std::vector<std::string> roots;
    for (const SceneObject* root : GetScene().Roots()) roots.push_back(root->Name());
    EXPECT_EQ(roots, round.left);
    EXPECT_EQ(GetScene().ObjectCount(), round.left.size());
  }
}

TEST_F(LifecycleTest, TemplateCopyTakesFieldsAndRepointsInnerReferences) {
  SceneObject& world = GetScene().CreateObject("World");
  SceneObject& original = GetScene().CreateTemplate("Piece");
  SceneObject& part = GetScene().CreateTemplate("Part", &original);
  part.SetTag("Block");
  part.GetTransform().SetLocalPosition(Vector3(0, 1, 0));
  Holder& holder = original.AddComponent<Holder>();
  holder.amount = 7;
  // One reference leads into the template's tree and one out of it: the copy must move the first
  // to its own part and leave the second on World.
  holder.inside = Ref<SceneObject>(part);
  holder.outside = Ref<SceneObject>(world);
  AddRecorder(part, "T");
  EXPECT_TRUE(journal.empty()) << "a template never runs";
  // Templates are hidden from tag searches; the same lookup finds the copy's part further down.
  EXPECT_EQ(GetScene().FindWithTag("Block"), nullptr);

  SceneObject& copy = GetScene().Instantiate(original, Vector3(5, 0, 0), Quaternion::Euler(0, 90, 0));
  const Holder* copied = copy.GetComponent<Holder>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->amount, 7);
  ASSERT_EQ(copy.Children().size(), 1u);
  EXPECT_EQ(copied->inside.Get(), copy.Children()[0]);
  EXPECT_EQ(copied->outside.Get(), &world);
  EXPECT_EQ(GetScene().FindWithTag("Block"), copy.Children()[0]);
  // The part sits at height 1 on the axis of the turn, so the 90 degrees do not move it, and the
  // copy's position of 5 along x is added.
  EXPECT_TRUE(ApproximatelyEqual(copy.Children()[0]->GetTransform().Position(), Vector3(5, 1, 0)));
  EXPECT_THAT(TakeJournal(), ElementsAre("T:Create", "T:Activate"));
}

TEST_F(LifecycleTest, ComponentsAreFoundOnParentsAndChildren) {
  SceneObject& root = GetScene().CreateObject("Root");
  SceneObject& middle = GetScene().CreateObject("Middle", &root);
  SceneObject& leaf = GetScene().CreateObject("Leaf", &middle);
  Holder& top = root.AddComponent<Holder>();
  Holder& bottom = leaf.AddComponent<Holder>();

  EXPECT_EQ(leaf.GetComponentInParent<Holder>(), &bottom) << "itself first";
  EXPECT_EQ(middle.GetComponentInParent<Holder>(), &top);
  EXPECT_EQ(middle.GetComponentInChildren<Holder>(), &bottom);
  EXPECT_EQ(root.GetComponentsInChildren<Holder>().size(), 2u);
  leaf.SetActive(false);
  // The inactive leaf is passed over, unless the argument asks for inactive objects as well.
  EXPECT_EQ(middle.GetComponentInChildren<Holder>(), nullptr);
  EXPECT_EQ(middle.GetComponentInChildren<Holder>(true), &bottom);
}

TEST_F(LifecycleTest, TagsFindOnlyActiveLiveObjects) {
  SceneObject& first = GetScene().CreateObject("First");
  SceneObject& second = GetScene().CreateObject("Second");
  first.SetTag("Player");
  second.SetTag("Player");
  EXPECT_EQ(GetScene().FindWithTag("Player"), &first);
  first.SetActive(false);
  EXPECT_EQ(GetScene().FindWithTag("Player"), &second);
  GetScene().Destroy(second);
  // Destroy hides the object from tag searches at once, although it lives on until the frame ends.
  // The first is still inactive, so nothing is left to find.
  EXPECT_EQ(GetScene().FindWithTag("Player"), nullptr);
  EXPECT_TRUE(GetScene().FindAllWithTag("Player").empty());
}

class Keeper : public ComponentOf<Keeper> {
 public:
  // Static, so the slot outlives a single test; a holder has to be destroyed or displaced before
  // another can have it.
  static InstanceSlot<Keeper> slot;

 protected:
  void OnCreate() override {
    // Only marks the object: a refused instance is still there until the next frame has run.
    if (!slot.Claim(*this)) GetEngine().GetScene().Destroy(Object());
  }
};
InstanceSlot<Keeper> Keeper::slot;

TEST_F(LifecycleTest, SecondInstanceDestroysItselfAndADestroyedOneFreesTheSlot) {
  SceneObject& first = GetScene().CreateObject("First");
  Keeper& keeper = first.AddComponent<Keeper>();
  SceneObject& second = GetScene().CreateObject("Second");
  second.AddComponent<Keeper>();
  const Ref<SceneObject> secondRef(second);
  RunFrames(1);
  EXPECT_EQ(Keeper::slot.Get(), &keeper);
  EXPECT_FALSE(secondRef);

  GetScene().Destroy(first);
  RunFrames(1);
  EXPECT_EQ(Keeper::slot.Get(), nullptr);
  Keeper& third = GetScene().CreateObject("Third").AddComponent<Keeper>();
  EXPECT_EQ(Keeper::slot.Get(), &third);

  // Taking the slot, unlike claiming it, displaces a live holder.
  SceneObject& fourth = GetScene().CreateDormant("Fourth");
  // On a dormant object OnCreate has not run, so this one has neither claimed the slot nor doomed
  // itself.
  Keeper& taker = fourth.AddComponent<Keeper>();
  Keeper::slot.Take(taker);
  EXPECT_EQ(Keeper::slot.Get(), &taker);
}

}  // namespace
}  // namespace engine::testing
