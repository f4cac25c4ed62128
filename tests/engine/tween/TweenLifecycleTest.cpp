/*
 * Follows tweens from creation to their end: delays, loops, zero durations, kills by handle, id or
 * target, destroyed targets, and changes made from inside callbacks. Most tests start a Probe
 * tween, which runs straight from 0 to 1, so that the value read equals the share of the duration
 * that has passed. They then step the fixture's manager by hand. The last test uses the engine's
 * own manager instead, to check its order against routines within a frame.
 */
#include <limits>
#include <vector>

#include "engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// A linear 0 -> 1 float tween that writes into value and counts completions.
struct Probe {
  // Lies outside the tween's 0..1, so a value of -1 means that the tween has not written yet.
  float value = -1.0f;
  int completions = 0;
};

// The callbacks hold the probe by reference, so it must live as long as the manager may still
// advance the tween.
TweenHandle StartProbe(TweenManager& tweens, Probe& probe, float duration = 1.0f, SceneObject* target = nullptr) {
  return tweens.Float(target, 0.0f, 1.0f, duration, [&probe](float value) { probe.value = value; })
      .SetEase(Ease::Linear)
      .OnComplete([&probe] { ++probe.completions; });
}

TEST_F(TweenTest, DelayHoldsTheTweenAndItsRemainderCarriesOver) {
  Probe probe;
  const TweenHandle tween = StartProbe(tweens, probe).SetDelay(0.5f);
  Advance(0.25f);
  EXPECT_EQ(probe.value, -1.0f);
  EXPECT_FALSE(tween.IsPlaying());
  // The delay needs 0.25 s of this 0.5 s frame. The other 0.25 s goes into the tween, so the value
  // is 0.25 and not 0.
  Advance(0.5f);
  EXPECT_FLOAT_EQ(probe.value, 0.25f);
  EXPECT_TRUE(tween.IsPlaying());
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteOnceAtTheLastLoopsEnd) {
  struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    // At 1.25 s the second loop is a quarter done: 0.25 when restarted, 1 - 0.25 = 0.75 when
    // running back.
    float at1250ms;
    // A yoyo with an even number of loops finishes on a backward one and so ends at its start
    // value.
    float end;
  };
  const LoopCase cases[] = {
      {"restart", 3, LoopType::Restart, 0.25f, 1.0f},
      {"yoyo even", 2, LoopType::Yoyo, 0.75f, 0.0f},
      {"yoyo odd", 3, LoopType::Yoyo, 0.75f, 1.0f},
  };
  for (const LoopCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    Probe probe;
    const TweenHandle tween = StartProbe(tweens, probe).SetLoops(testCase.loops, testCase.type);
    Advance(0.25f, 5);
    EXPECT_FLOAT_EQ(probe.value, testCase.at1250ms);
    // A loop takes 4 frames and 5 frames have run, so this stops one short of the end: 5 + 6 = 11
    // of 12 for three loops, 5 + 2 = 7 of 8 for two.
    Advance(0.25f, 4 * testCase.loops - 6);
    EXPECT_TRUE(tween.IsActive()) << "one frame before the end";
    EXPECT_EQ(probe.completions, 0);
    Advance(0.25f);
    EXPECT_EQ(probe.value, testCase.end);
    EXPECT_EQ(probe.completions, 1);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenTest, EndlessLoopsRestartForeverUntilKilled) {
  Probe probe;
  const TweenHandle tween = StartProbe(tweens, probe).SetLoops(-1);
  // 41 frames make 10.25 s, a quarter into the eleventh loop.
  Advance(0.25f, 41);
  EXPECT_FLOAT_EQ(probe.value, 0.25f);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(probe.completions, 0);
  // An endless tween has no last loop, so completing it puts the value at the end of a loop and
  // reports one completion.
  tween.Kill(true);
  EXPECT_EQ(probe.value, 1.0f);
  EXPECT_EQ(probe.completions, 1);
}

// A frame that is not a number passes no time: looping and delayed tweens
// go on as if it had not been, rather than carrying the NaN into their clocks.
TEST_F(TweenTest, AFrameThatIsNotANumberPassesNoTime) {
  Probe looping;
  Probe delayed;
  StartProbe(tweens, looping).SetLoops(-1);
  StartProbe(tweens, delayed).SetDelay(0.5f);
  Advance(0.25f);
  Advance(std::numeric_limits<float>::quiet_NaN());
  Advance(0.25f, 3);
  // The valid frames add up to 1 s. The looping tween is exactly at a loop's end and starts over
  // at 0, while the delayed one has 1 - 0.5 = 0.5 behind it.
  EXPECT_FLOAT_EQ(looping.value, 0.0f);
  EXPECT_FLOAT_EQ(delayed.value, 0.5f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstAdvance) {
  Probe probe;
  const TweenHandle tween = StartProbe(tweens, probe, 0.0f);
  EXPECT_EQ(probe.completions, 0) << "nothing happens before an advance";
  // Even a frame of no length is enough, since no time is left to wait for.
  Advance(0.0f);
  EXPECT_EQ(probe.value, 1.0f);
  EXPECT_EQ(probe.completions, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillByIdCompletesOnlyWhenAsked) {
  for (const bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "completing" : "not completing");
    SceneObject& object = MakeObject();
    Probe first;
    Probe second;
    Probe other;
    StartProbe(tweens, first).SetId("door");
    tweens.Move(object, {4.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetId("door");
    const TweenHandle untouched = StartProbe(tweens, other).SetId("lamp");
    StartProbe(tweens, second).SetId("door");
    Advance(0.5f);
    tweens.KillById("door", complete);
    EXPECT_EQ(first.value, complete ? 1.0f : 0.5f);
    EXPECT_EQ(second.value, complete ? 1.0f : 0.5f);
    EXPECT_EQ(object.GetTransform().Position().x, complete ? 4.0f : 2.0f);
    EXPECT_EQ(first.completions + second.completions, complete ? 2 : 0);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    Advance(0.25f);
    EXPECT_EQ(first.value, complete ? 1.0f : 0.5f) << "dead tweens stay put";
    EXPECT_FLOAT_EQ(other.value, 0.75f);
    // This tween still writes into other, which goes out of scope at the end of the pass, while
    // the manager lives on into the next one.
    untouched.Kill();
  }
}

TEST_F(TweenTest, KillTweensOfTakesOnlyThatObjectsTweens) {
  SceneObject& crate = MakeObject();
  SceneObject& barrel = MakeObject();
  Probe boundToCrate;
  tweens.Move(crate, {1.0f, 0.0f, 0.0f}, 1.0f);
  tweens.Scale(crate, {2.0f, 2.0f, 2.0f}, 1.0f);
  StartProbe(tweens, boundToCrate, 1.0f, &crate);
  const TweenHandle barrelMove = tweens.Move(barrel, {1.0f, 0.0f, 0.0f}, 1.0f);
  // The float tween has no property of the crate to move. It belongs to the crate only through the
  // target it was given, and must end along with the move and the scale.
  tweens.KillTweensOf(crate, true);
  EXPECT_EQ(crate.GetTransform().Position().x, 1.0f);
  EXPECT_EQ(crate.GetTransform().LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));
  EXPECT_EQ(boundToCrate.completions, 1);
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  EXPECT_TRUE(barrelMove.IsActive());
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensWithoutCompletion) {
  SceneObject& crate = MakeObject();
  Probe bound;
  Probe free;
  StartProbe(tweens, bound, 1.0f, &crate);
  const TweenHandle move =
      tweens.Move(crate, {1.0f, 0.0f, 0.0f}, 1.0f).OnComplete([this] { events.push_back("move"); });
  StartProbe(tweens, free);
  crate.SetActive(false);
  Advance(0.25f);
  EXPECT_FLOAT_EQ(bound.value, 0.25f) << "an inactive target still tweens";
  DestroyNow(crate);
  Advance(0.25f);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(bound.value, 0.25f);
  EXPECT_EQ(bound.completions, 0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(tweens.ActiveCount(), 1u) << "a tween without a target lives on";
  EXPECT_FLOAT_EQ(free.value, 0.5f);
}

TEST_F(TweenTest, KillingFromInsideCallbacksIsSafe) {
  Probe first;
  Probe later;
  Probe selfKilling;
  // The handles are declared ahead of the callbacks that capture them by reference. They are
  // filled in below, before the first advance runs any callback.
  TweenHandle firstTween;
  TweenHandle laterTween;
  TweenHandle selfTween;
  firstTween = StartProbe(tweens, first, 0.5f).OnComplete([&] {
    laterTween.Kill();
    firstTween.Kill(true);  // already completing: no second completion
    events.push_back("first done");
  });
  laterTween = StartProbe(tweens, later);
  selfTween = StartProbe(tweens, selfKilling).OnUpdate([&] {
    // The value is written before OnUpdate runs, so the first 0.5 s frame already meets this
    // condition and the tween ends in it.
    if (selfKilling.value >= 0.5f) selfTween.Kill();
  });
  Advance(0.5f);
  EXPECT_THAT(events, ElementsAre("first done"));
  EXPECT_EQ(later.value, -1.0f) << "killed before its turn in the same advance";
  EXPECT_FALSE(selfTween.IsActive());
  Advance(0.5f);
  EXPECT_EQ(selfKilling.completions, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenMadeDuringAdvanceFirstMovesOnTheNext) {
  Probe leader;
  Probe follower;
  StartProbe(tweens, leader, 0.25f).OnComplete([&] { StartProbe(tweens, follower); });
  Advance(0.25f);
  // The leader is finished, so the one tween counted is the follower created in its callback.
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  EXPECT_EQ(follower.value, -1.0f);
  Advance(0.25f);
  EXPECT_FLOAT_EQ(follower.value, 0.25f);
}

TEST_F(TweenTest, ReusedSlotsKeepCreationOrderAndStaleHandlesStayDead) {
  // Makes a setter that ignores the value and logs a name, so that events shows the order in which
  // tweens are updated.
  const auto logs = [this](const char* name) { return [this, name](float) { events.push_back(name); }; };
  const TweenHandle first = tweens.Float(nullptr, 0.0f, 1.0f, 1.0f, logs("first"));
  tweens.Float(nullptr, 0.0f, 1.0f, 1.0f, logs("second"));
  first.Kill();
  Advance(0.1f);
  const TweenHandle third = tweens.Float(nullptr, 0.0f, 1.0f, 1.0f, logs("third"));
  first.Kill();
  // If this reached the third tween, its 5 s delay would keep it out of the log checked below.
  first.SetDelay(5.0f);
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(third.IsActive()) << "the old handle does not reach the slot's new tween";
  events.clear();
  Advance(0.1f);
  EXPECT_THAT(events, ElementsAre("second", "third"));
}

class Waiter : public ComponentOf<Waiter> {
 public:
  // The handle is taken by value because a coroutine copies its parameters into its own frame,
  // where they outlast the wait. A reference could dangle by then.
  Routine AwaitTween(TweenHandle tween) {
    co_await WhenDone(tween);
    resumedAtFrame = GetEngine().GetTime().FrameCount();
  }
  std::uint64_t resumedAtFrame = 0;
};

TEST_F(TweenTest, ARoutineWaitingOnATweenResumesInTheFrameItCompletes) {
  SceneObject& object = MakeObject();
  Waiter& waiter = object.AddComponent<Waiter>();
  RunFrames(1);
  // Uses the engine's manager, as the fixture's tweens member moves only when a test advances it
  // and would take no part in RunFrames.
  const TweenHandle move = engine.GetTweens().Move(object, Vector3::One(), 0.2f);
  waiter.StartRoutine(waiter.AwaitTween(move));
  std::uint64_t completedAtFrame = 0;
  // The limit of 30 frames keeps a move that never ends from hanging the test.
  while (move.IsActive() && engine.GetTime().FrameCount() < 30) {
    RunFrames(1);
    if (!move.IsActive()) completedAtFrame = engine.GetTime().FrameCount();
  }
  EXPECT_GT(completedAtFrame, 1u);
  EXPECT_EQ(waiter.resumedAtFrame, completedAtFrame) << "tweens advance before routines resume";
  EXPECT_EQ(object.GetTransform().Position(), Vector3::One());
}

}  // namespace
}  // namespace engine::testing
