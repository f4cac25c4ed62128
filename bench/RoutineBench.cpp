/*
 * Times one engine frame while 10,000 objects each hold a coroutine in a different kind of wait.
 * RunFrames builds the engine and the waiters, lets the caller's lambda start a routine on each,
 * then times the frames. The same frames without routines give the cost to subtract.
 */
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {

constexpr float kFrameTime = 1.0f / 30.0f;
constexpr int kRoutines = 10'000;

class Waiter : public engine::ComponentOf<Waiter> {
 public:
  engine::Routine EveryFrame() {
    for (;;) co_await engine::NextFrame();
  }
  engine::Routine Every(double seconds) {
    for (;;) co_await engine::Seconds(seconds);
  }
  engine::Routine UntilFlag() {
    co_await engine::Until([this] { return flag; });
  }
  // Nothing here sets it, so routines in UntilFlag stay waiting through the whole run.
  bool flag = false;
};

// One routine on each of 10,000 objects, as a stage full of harvestables has.
template <class Start>
void RunFrames(benchmark::State& state, Start start) {
  engine::Engine engine;
  engine.GetLog().SetEchoToStandardError(false);
  for (int i = 0; i < kRoutines; ++i) {
    Waiter& waiter = engine.GetScene().CreateObject("Waiter").AddComponent<Waiter>();
    start(waiter, i);
  }
  // The first frame after the routines are started runs outside the timed loop.
  engine.RunFrame(kFrameTime);
  // One iteration is one frame, so the time reported covers all the routines together, not one.
  for (auto _ : state) engine.RunFrame(kFrameTime);
  state.counters["routines"] = static_cast<double>(engine.GetRoutines().RunningCount());
}

void BM_RoutinesResumedEveryFrame(benchmark::State& state) {
  RunFrames(state, [](Waiter& waiter, int) { waiter.StartRoutine(waiter.EveryFrame()); });
}

void BM_RoutinesWaitingStaggeredSeconds(benchmark::State& state) {
  // Waits from 0.05 s to 1 s: a few hundred come due each frame.
  RunFrames(state, [](Waiter& waiter, int i) { waiter.StartRoutine(waiter.Every(0.05 + (i % 20) * 0.05)); });
}

void BM_RoutinesParkedForLong(benchmark::State& state) {
  // At 1/30 s a frame, a wait of 1e9 s cannot come due during the run.
  RunFrames(state, [](Waiter& waiter, int) { waiter.StartRoutine(waiter.Every(1e9)); });
}

void BM_RoutinesPollingConditions(benchmark::State& state) {
  RunFrames(state, [](Waiter& waiter, int) { waiter.StartRoutine(waiter.UntilFlag()); });
}

// The frame loop alone over the same 10,000 objects, to subtract.
void BM_FrameWithoutRoutines(benchmark::State& state) {
  RunFrames(state, [](Waiter&, int) {});
}

}  // namespace

BENCHMARK(BM_FrameWithoutRoutines);
BENCHMARK(BM_RoutinesResumedEveryFrame);
BENCHMARK(BM_RoutinesWaitingStaggeredSeconds);
BENCHMARK(BM_RoutinesParkedForLong);
BENCHMARK(BM_RoutinesPollingConditions);
