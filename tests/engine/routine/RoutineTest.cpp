/*
 * Runs coroutine routines on a live component for a set number of frames and compares the steps
 * they wrote, with the frame each happened in. The fixture has already run one frame, so a routine
 * started at the top of a test starts in frame 1. Starting runs the body at once, up to its first
 * wait; RunFrames then carries it on. The guards in the bodies count the coroutine frames not yet
 * freed, which the list of steps cannot show.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Counts the coroutine frames that are still alive.
struct FrameGuard {
  // The guard lives in the coroutine frame, so it counts down when the body ends and also when a
  // waiting frame is destroyed.
  explicit FrameGuard(int& alive) : alive_(alive) { ++alive_; }
  ~FrameGuard() { --alive_; }
  int& alive_;
};

class Worker : public ComponentOf<Worker> {
 public:
  std::vector<std::string> steps;
  int aliveFrames = 0;
  bool gate = false;
  RoutineHandle handle;

  // The name is taken by value, so the coroutine frame holds its own copy; a reference to the
  // caller's temporary would dangle after the first wait.
  Routine Waits(std::string name, double seconds) {
    FrameGuard guard(aliveFrames);
    steps.push_back(name + " start @" + FrameNow());
    co_await Seconds(seconds);
    steps.push_back(name + " end @" + FrameNow());
  }
  Routine Ticks(int count) {
    FrameGuard guard(aliveFrames);
    for (int i = 0; i < count; ++i) {
      steps.push_back("tick @" + FrameNow());
      co_await NextFrame();
    }
  }
  Routine WaitsForGate() {
    FrameGuard guard(aliveFrames);
    co_await Until([this] { return gate; });
    steps.push_back("gate @" + FrameNow());
  }
  Routine AwaitsOther(double seconds) {
    FrameGuard guard(aliveFrames);
    const RoutineHandle other = StartRoutine(Waits("inner", seconds));
    // The inner routine has already run to its own wait here. With 0.05 s it ends in frame 3, and
    // this one resumes in frame 4.
    co_await Finished(other);
    steps.push_back("outer resumes @" + FrameNow());
  }
  Routine HidesItself() {
    FrameGuard guard(aliveFrames);
    Object().SetActive(false);
    steps.push_back("after hiding");
    co_await NextFrame();
    steps.push_back("never");
  }
  Routine StopsItself() {
    FrameGuard guard(aliveFrames);
    co_await NextFrame();  // the handle is only known once the start returned
    // Stopping does not unwind the running body: the next step is still written, and the routine
    // ends at the wait after it.
    StopRoutine(handle);
    steps.push_back("after stopping");
    co_await NextFrame();
    steps.push_back("never");
  }

  std::string FrameNow() { return std::to_string(GetEngine().GetTime().FrameCount()); }
};

class RoutineTest : public EngineTest {
 protected:
  RoutineTest() : worker(GetScene().CreateObject("Worker").AddComponent<Worker>()) { RunFrames(1); }
  Worker& worker;
};

TEST_F(RoutineTest, SecondsCountGameTimeFromTheMomentOfWaiting) {
  worker.StartRoutine(worker.Waits("a", 0.1));
  worker.StartRoutine(worker.Waits("b", 0.05));
  RunFrames(4);
  // Started in frame 1: 0.05 s is two frames of 1/30 s, 0.1 s is three.
  EXPECT_THAT(worker.steps, ElementsAre("a start @1", "b start @1", "b end @3", "a end @4"));
}

TEST_F(RoutineTest, NextFrameAndZeroSecondsNeverEndInTheFrameTheyBegan) {
  worker.StartRoutine(worker.Ticks(3));
  worker.StartRoutine(worker.Waits("zero", 0));
  RunFrames(3);
  EXPECT_THAT(worker.steps, ElementsAre("tick @1", "zero start @1", "tick @2", "zero end @2", "tick @3"));
}

TEST_F(RoutineTest, UntilResumesTheFrameAfterItsConditionHolds) {
  worker.StartRoutine(worker.WaitsForGate());
  RunFrames(2);
  EXPECT_TRUE(worker.steps.empty());
  worker.gate = true;
  RunFrames(1);
  EXPECT_THAT(worker.steps, ElementsAre("gate @4"));
  EXPECT_EQ(worker.aliveFrames, 0);
}

TEST_F(RoutineTest, ARoutineCanAwaitAnothersEndWhetherItRunsOutOrIsStopped) {
  worker.StartRoutine(worker.AwaitsOther(0.05));
  RunFrames(4);
  EXPECT_THAT(worker.steps, ElementsAre("inner start @1", "inner end @3", "outer resumes @4"));
  worker.steps.clear();
  worker.handle = worker.StartRoutine(worker.Waits("stopped", 10));
  const RoutineHandle inner = worker.handle;
  // The lambda is a temporary that dies with this statement while its routine goes on. It captures
  // nothing and takes what it needs as parameters, which live in the coroutine frame.
  worker.StartRoutine([](Worker& self, RoutineHandle awaited) -> Routine {
    co_await Finished(awaited);
    self.steps.push_back("after stop @" + self.FrameNow());
  }(worker, inner));
  RunFrames(1);
  worker.StopRoutine(worker.handle);
  RunFrames(1);
  // Started in frame 5 and stopped between frames 6 and 7, so the awaiting routine resumes in 7.
  EXPECT_THAT(worker.steps, ElementsAre("stopped start @5", "after stop @7"));
  EXPECT_EQ(worker.aliveFrames, 0);
}

TEST_F(RoutineTest, DeactivationEndsEveryRoutineForGood) {
  worker.StartRoutine(worker.Ticks(100));
  worker.StartRoutine(worker.Waits("long", 1));
  worker.CallAfter(0.5f, [this] { worker.steps.push_back("called"); });
  EXPECT_EQ(worker.aliveFrames, 2);
  worker.Object().SetActive(false);
  EXPECT_EQ(worker.aliveFrames, 0) << "frames freed at once";
  worker.Object().SetActive(true);
  // Two seconds of game time, past both the half-second call and the one-second wait, with the
  // object active again.
  RunFrames(60);
  EXPECT_THAT(worker.steps, ElementsAre("tick @1", "long start @1"));
  EXPECT_EQ(engine.GetRoutines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DestructionEndsRoutinesAndNothingResumesOnTheDeadComponent) {
  worker.StartRoutine(worker.Ticks(100));
  GetScene().Destroy(worker.Object());
  RunFrames(3);
  // The worker is gone by now, so its own counters must not be read.
  EXPECT_EQ(engine.GetRoutines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatHidesItsObjectRunsOnOnlyToItsNextWait) {
  worker.StartRoutine(worker.HidesItself());
  RunFrames(2);
  EXPECT_THAT(worker.steps, ElementsAre("after hiding"));
  EXPECT_EQ(worker.aliveFrames, 0);
}

TEST_F(RoutineTest, StoppingByHandleAlsoFromInside) {
  worker.handle = worker.StartRoutine(worker.Ticks(100));
  EXPECT_TRUE(worker.handle.IsRunning());
  RunFrames(1);
  worker.StopRoutine(worker.handle);
  EXPECT_FALSE(worker.handle.IsRunning());
  RunFrames(2);
  EXPECT_THAT(worker.steps, ElementsAre("tick @1", "tick @2"));

  worker.steps.clear();
  worker.handle = worker.StartRoutine(worker.StopsItself());
  RunFrames(2);
  EXPECT_THAT(worker.steps, ElementsAre("after stopping"));
  EXPECT_EQ(worker.aliveFrames, 0);
}

TEST_F(RoutineTest, RestartingALongWaitOverAndOverDoesNotPileUpWakes) {
  for (int restart = 0; restart < 1000; ++restart) {
    worker.StopRoutine(worker.handle);
    worker.handle = worker.StartRoutine(worker.Waits("timeout", 1000));
  }
  EXPECT_EQ(engine.GetRoutines().RunningCount(), 1u);
  // Each stopped wait would come due only after 1000 s, so wakes left in the queue would add up to
  // about a thousand.
  EXPECT_LT(engine.GetRoutines().QueuedTimedWakes(), 10u);
}

TEST_F(RoutineTest, DelayedCallFiresOnceAfterItsDelay) {
  int calls = 0;
  worker.CallAfter(0.8f, [&calls] { ++calls; });
  // 23 frames of 1/30 s are about 0.77 s, short of 0.8; ten more go past it without a second call.
  RunFrames(23);
  EXPECT_EQ(calls, 0);
  RunFrames(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, AnInactiveComponentStartsNothing) {
  worker.Object().SetActive(false);
  const RoutineHandle handle = worker.StartRoutine(worker.Ticks(3));
  EXPECT_FALSE(handle.IsRunning());
  // Calling Ticks runs none of its body; only a start does, and this one is refused.
  EXPECT_TRUE(worker.steps.empty());
  EXPECT_EQ(worker.aliveFrames, 0);
}

TEST_F(RoutineTest, AHandleCopiedFromAnotherComponentCannotStopItsRoutine) {
  Worker& other = GetScene().CreateObject("Other").AddComponent<Worker>();
  RoutineHandle foreign = worker.StartRoutine(worker.Ticks(100));
  other.StopRoutine(foreign);
  RunFrames(1);
  EXPECT_THAT(worker.steps, ElementsAre("tick @1", "tick @2"));
}

}  // namespace
}  // namespace engine::testing
