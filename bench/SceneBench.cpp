#include <benchmark/benchmark.h>

#include <deque>
#include <optional>
#include <vector>

#include "HeapCount.h"
#include "engine/Engine.h"

namespace {

constexpr int kObjects = 10'000;

// A field of crops cleared in one frame: the siblings of one parent go
// together, as a harvested patch or an unloaded stage does.
void BM_DestroyChildrenOfOneParent(benchmark::State& state) {
  engine::Engine engine;
  engine.GetLog().SetEchoToStandardError(false);
  engine::Scene& scene = engine.GetScene();
  for (auto _ : state) {
    state.PauseTiming();
    engine::SceneObject& field = scene.CreateObject("Field");
    std::vector<engine::SceneObject*> crops;
    crops.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) crops.push_back(&scene.CreateObject("Crop", &field));
    state.ResumeTiming();
    for (engine::SceneObject* crop : crops) scene.Destroy(*crop);
    scene.FlushDestroyed();
    state.PauseTiming();
    scene.Destroy(field);
    scene.FlushDestroyed();
    state.ResumeTiming();
  }
}

// A big stage in which one thing goes each frame (a piece collected, a
// spark burnt out) and another is made.
void BM_FrameDestroyingOneOfAHundredThousand(benchmark::State& state) {
  constexpr int kStageObjects = 100'000;
  engine::Engine engine;
  engine.GetLog().SetEchoToStandardError(false);
  engine::Scene& scene = engine.GetScene();
  std::deque<engine::SceneObject*> objects;
  for (int i = 0; i < kStageObjects; ++i) objects.push_back(&scene.CreateObject("Thing"));
  engine.RunFrame(1.0f / 30.0f);
  const bench::AllocationCount allocations;
  for (auto _ : state) {
    scene.Destroy(*objects.front());
    objects.pop_front();
    objects.push_back(&scene.CreateObject("Thing"));
    engine.RunFrame(1.0f / 30.0f);
  }
  allocations.Report(state);
}

// Every subscriber of a stage leaves when the stage is unloaded.
void BM_SignalEmitThenEverySubscriberLeaves(benchmark::State& state) {
  for (auto _ : state) {
    engine::Signal<int> signal;
    std::vector<std::optional<engine::Connection>> subscribers(kObjects);
    int heard = 0;
    for (auto& subscriber : subscribers) subscriber = signal.Connect([&heard](int value) { heard += value; });
    signal.Emit(1);
    for (auto& subscriber : subscribers) subscriber.reset();
    benchmark::DoNotOptimize(heard);
  }
}

}  // namespace

BENCHMARK(BM_DestroyChildrenOfOneParent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDestroyingOneOfAHundredThousand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SignalEmitThenEverySubscriberLeaves)->Unit(benchmark::kMicrosecond);
