#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "MeadowRun.h"
#include "runner/Commands.h"

namespace {

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

// One whole run per iteration, to the result popup or the autoplay's limit;
// every frame is timed on its own (the iteration's time takes in loading the
// stage too, the counters only the frames).
void BM_MeadowAutoplay(benchmark::State& state) {
  std::vector<double> frames;
  double gameSeconds = 0;
  double wallSeconds = 0;
  for (auto _ : state) {
    MeadowRun run(static_cast<std::uint64_t>(state.range(0)));
    frames.clear();
    frames.reserve(30000);
    const auto started = std::chrono::steady_clock::now();
    while (!run.bot.Finished() && run.engine.GetTime().Now() < runner::kAutoplaySeconds) {
      const auto before = std::chrono::steady_clock::now();
      run.Frame();
      frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count());
    }
    wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    gameSeconds = run.engine.GetTime().Now();
  }
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["median_us"] = Percentile(frames, 0.5);
  state.counters["p99_us"] = Percentile(frames, 0.99);
  state.counters["max_us"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
  state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["game_s"] = gameSeconds;
}
BENCHMARK(BM_MeadowAutoplay)->Arg(1)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
