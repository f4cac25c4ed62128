#include <benchmark/benchmark.h>

#include "HeapCount.h"
#include "support/BusyWorld.h"

namespace {

// Ten seconds of the busy world from its first frame: tweens, routines,
// copies, thrown pieces, a walking character, trigger zones and clip events.
void BM_BusyWorldTenSeconds(benchmark::State& state) {
  constexpr int kFrames = 300;
  const bench::AllocationCount allocations;
  for (auto _ : state) benchmark::DoNotOptimize(engine::busyworld::Run(7, kFrames));
  state.counters["frames_per_second"] = benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate);
  // Set-up, the copies it makes and the digest's walks included.
  allocations.Report(state, kFrames);
}
BENCHMARK(BM_BusyWorldTenSeconds)->Unit(benchmark::kMillisecond);

}  // namespace
