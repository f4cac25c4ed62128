#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"

namespace {

constexpr int kTweenCount = 10000;
constexpr float kFrameTime = 1.0f / 30.0f;

// Mixed lengths so loops wrap on different frames, as in a real scene.
float LengthOf(int i) { return 0.5f + static_cast<float>(i % 7) * 0.25f; }

// One frame of 10,000 endless move tweens, each on its own object.
void BM_AdvanceMoveTweens(benchmark::State& state) {
  engine::Engine engine;
  engine::TweenManager& tweens = engine.GetTweens();
  for (int i = 0; i < kTweenCount; ++i) {
    engine::SceneObject& object = engine.GetScene().CreateObject("Mover");
    tweens.Move(object, {static_cast<float>(i), 1.0f, 0.0f}, LengthOf(i)).SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (auto _ : state) tweens.Advance(kFrameTime);
  state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_AdvanceMoveTweens)->Unit(benchmark::kMicrosecond);

// One frame of 10,000 endless value tweens without a target.
void BM_AdvanceValueTweens(benchmark::State& state) {
  engine::Engine engine;
  engine::TweenManager& tweens = engine.GetTweens();
  std::vector<float> values(kTweenCount);
  for (int i = 0; i < kTweenCount; ++i) {
    float* value = &values[static_cast<std::size_t>(i)];
    tweens.Float(nullptr, 0.0f, 1.0f, LengthOf(i), [value](float v) { *value = v; }).SetLoops(-1);
  }
  for (auto _ : state) {
    tweens.Advance(kFrameTime);
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_AdvanceValueTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
