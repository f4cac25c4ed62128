/*
 * Changes the scene from inside its own callbacks: objects, components, copies and stage loads are
 * requested while a creation, a destruction or a stage build is still under way. Hooked hands its
 * create and destroy hooks to functions a test supplies, and Blinker hides its own object while
 * being created. The destruction tests set up a hook, destroy the object or the whole engine, and
 * then look at Ref handles and counters, because plain references may dangle by then.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

// Hooks that reshape the scene while it is walking it: every case here once
// freed memory that was still in use, or left an object behind.
namespace engine::testing {
namespace {

class Hooked : public ComponentOf<Hooked> {
 public:
  Hooked() = default;
  // The create hook comes in through the constructor because OnCreate runs inside AddComponent on
  // an awake object; assigning it to the returned reference would be too late. onDestroy can be
  // set afterwards.
  explicit Hooked(std::function<void(Hooked&)> createHook) : onCreate(std::move(createHook)) {}

  std::function<void(Hooked&)> onCreate;
  std::function<void(Hooked&)> onDestroy;

 protected:
  void OnCreate() override {
    // Calling an empty std::function throws, and many of these components have one hook or none.
    if (onCreate) onCreate(*this);
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

class Blinker : public ComponentOf<Blinker> {
 public:
  int ticks = 0;

 protected:
  void OnCreate() override {
    // The routine has to start before the object is hidden, otherwise there would be nothing for
    // the hiding to end.
    StartRoutine(Blink());
    Object().SetActive(false);  // hidden before it was ever activated
  }

 private:
  Routine Blink() {
    for (;;) {
      // The wait comes before the count, so ticks stays 0 unless a later frame resumes the
      // routine.
      co_await NextFrame();
      ++ticks;
    }
  }
};

using ReentrancyTest = EngineTest;

TEST_F(ReentrancyTest, ObjectsMadeUnderADyingObjectByItsHooksGoTooWithTheirOwnHooks) {
  SceneObject& crate = GetScene().CreateObject("Crate");
  Ref<SceneObject> spark;
  int sparkDestroyed = 0;
  crate.AddComponent<Hooked>().onDestroy = [&](Hooked& self) {
    // The new object becomes a child of the one being destroyed, so it joins the subtree after its
    // destruction has begun. It must still get its own destroy hook and be gone after the frame.
    SceneObject& made = GetScene().CreateObject("Spark", &self.Object());
    made.AddComponent<Hooked>().onDestroy = [&](Hooked&) { ++sparkDestroyed; };
    spark = Ref<SceneObject>(made);
  };
  GetScene().Destroy(crate);
  RunFrames(1);
  EXPECT_FALSE(spark);
  EXPECT_EQ(sparkDestroyed, 1);
}

TEST_F(ReentrancyTest, ComponentsAddedToADyingObjectDoNotBreakTheWalk) {
  SceneObject& thing = GetScene().CreateObject("Thing");
  thing.AddComponent<Hooked>().onDestroy = [](Hooked& self) {
    // Eight additions are meant to make a component list in contiguous storage grow, and perhaps
    // move, while the hooks are being called from it.
    for (int i = 0; i < 8; ++i) self.Object().AddComponent<Hooked>();
  };
  // A second component gives the walk somewhere to go after the first one's hook has changed the
  // list.
  thing.AddComponent<Hooked>();
  GetScene().Destroy(thing);
  RunFrames(1);
  EXPECT_EQ(GetScene().ObjectCount(), 0u);
}

TEST_F(ReentrancyTest, ARoutineStartedInOnCreateEndsWhenItsObjectIsHiddenThere) {
  const Blinker& blinker = GetScene().CreateObject("Lamp").AddComponent<Blinker>();
  RunFrames(5);
  EXPECT_EQ(blinker.ticks, 0);
  EXPECT_EQ(engine.GetRoutines().RunningCount(), 0u);
}

TEST_F(ReentrancyTest, ACopyPlacedInsideItsOriginalIsCopiedOnce) {
  SceneObject& plant = GetScene().CreateObject("Plant");
  GetScene().CreateObject("Leaf", &plant);
  // Attaching the copy under plant adds to the very child list being copied. The copy must hold
  // just Leaf, giving 1 child, while plant ends with Leaf and the copy, giving 2.
  const SceneObject& copy = GetScene().Instantiate(plant, &plant);
  EXPECT_EQ(copy.Children().size(), 1u);
  EXPECT_EQ(plant.Children().size(), 2u);
  EXPECT_TRUE(copy.ActiveInHierarchy());
}

TEST_F(ReentrancyTest, ACopyGivenATemplateAsParentBecomesAnActiveRoot) {
  SceneObject& shelf = GetScene().CreateTemplate("Shelf");
  // A template is not part of the live scene, so the copy is not attached to it and becomes a root
  // instead.
  const SceneObject& copy = GetScene().Instantiate(GetScene().CreateTemplate("Jar"), &shelf);
  EXPECT_EQ(copy.Parent(), nullptr);
  EXPECT_TRUE(copy.ActiveInHierarchy());
}

TEST_F(ReentrancyTest, TweensOfAnObjectMarkedForDestructionNeitherStepNorComplete) {
  SceneObject& crate = GetScene().CreateObject("Crate");
  int completions = 0;
  engine.GetTweens().Move(crate, Vector3(1, 0, 0), 0.01f).OnComplete([&] { ++completions; });
  // Destroyed after the tween starts but before the frame runs, so that frame meets a tween whose
  // target is already marked.
  GetScene().Destroy(crate);
  RunFrames(1);
  EXPECT_EQ(completions, 0);
}

TEST(ShutdownTest, WhatDestructionHooksMakeAtShutdownGoesWithoutHooksAndNothingOutlivesTheEngine) {
  // Declared outside the inner block so that the handle can be tested after the engine is gone.
  Ref<SceneObject> lastLoot;
  int hooksRun = 0;
  {
    std::function<void(Hooked&)> dropLoot;  // outlives the engine whose hooks call it
    Engine engine;
    engine.GetLog().SetEchoToStandardError(false);
    dropLoot = [&](Hooked& self) {
      ++hooksRun;
      EXPECT_FALSE(self.GetEngine().GetStages().Load("Anywhere")) << "no stage loads while closing";
      SceneObject& loot = self.GetEngine().GetScene().CreateObject("Loot");
      // The loot carries the same hook, so running it would make more loot in turn. A count of
      // exactly 1 shows that the chain is cut after the crate.
      loot.AddComponent<Hooked>().onDestroy = dropLoot;
      lastLoot = Ref<SceneObject>(loot);
    };
    // Registered so that the refused load above comes from the engine closing and not from an
    // unknown name.
    engine.GetStages().Register("Anywhere", [](Engine&) {});
    engine.GetScene().CreateObject("Crate").AddComponent<Hooked>().onDestroy = dropLoot;
  }
  EXPECT_EQ(hooksRun, 1) << "the loot made during teardown never ran";
  EXPECT_FALSE(lastLoot);
}

class StageLoaderTest : public EngineTest {
 protected:
  StageLoaderTest() {
    engine.GetStages().Register("Title", [](Engine& built) { built.GetScene().CreateObject("TitleScreen"); });
  }
};

TEST_F(StageLoaderTest, ALoadAskedForWhileAStageIsBuiltFollowsOnceThatBuildIsDone) {
  engine.GetStages().Register("Boot", [](Engine& built) {
    SceneObject& boot = built.GetScene().CreateObject("Boot");
    boot.AddComponent<Hooked>([](Hooked& self) { self.GetEngine().GetStages().Load("Title"); });
    boot.SetName("Booted");  // still alive: the nested load waited
  });
  // The outer Load reports success for Boot, yet Title is active on return: the request made
  // during the build is carried out before Load comes back.
  ASSERT_TRUE(engine.GetStages().Load("Boot"));
  EXPECT_EQ(engine.GetStages().ActiveStage(), "Title");
  EXPECT_NE(GetScene().FindByPath("TitleScreen"), nullptr);
  EXPECT_EQ(GetScene().FindByPath("Booted"), nullptr);
}

TEST_F(StageLoaderTest, EveryListenerHearsTheStageThatLoadedEvenIfOneAsksForAnother) {
  std::vector<std::string> heard;
  const Connection first = engine.GetStages().StageLoaded().Connect([&](const std::string& stage) {
    heard.push_back("first " + stage);
    // Loading at once would let first hear Title before second had heard Boot. The request waits
    // until the Boot signal has reached both listeners.
    if (stage == "Boot") engine.GetStages().Load("Title");
  });
  const Connection second =
      engine.GetStages().StageLoaded().Connect([&](const std::string& stage) { heard.push_back("second " + stage); });
  engine.GetStages().Register("Boot", [](Engine&) {});
  engine.GetStages().Load("Boot");
  EXPECT_EQ(heard, (std::vector<std::string>{"first Boot", "second Boot", "first Title", "second Title"}));
}

}  // namespace
}  // namespace engine::testing
