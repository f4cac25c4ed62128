#pragma once

// Counts the program's heap allocations by replacing the global operator
// new. Replacements must be defined once per program, so include this in one
// source file of a benchmark program only.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<std::int64_t> heapAllocations{0};

inline std::int64_t HeapAllocations() { return heapAllocations.load(std::memory_order_relaxed); }

// Counts from its making; Report gives the count per frame, an iteration
// of the timed loop being `framesPerIteration` frames.
class AllocationCount {
 public:
  void Report(benchmark::State& state, int framesPerIteration = 1) const {
    const double counted = static_cast<double>(HeapAllocations() - start_);
    state.counters["allocations_per_frame"] =
        benchmark::Counter(counted / framesPerIteration, benchmark::Counter::kAvgIterations);
  }

 private:
  std::int64_t start_ = HeapAllocations();
};

inline void* Allocate(std::size_t size) {
  heapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
  throw std::bad_alloc();
}

inline void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  heapAllocations.fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a whole number of alignments.
  const std::size_t rounded = (size + align - 1) / align * align;
  if (void* memory = std::aligned_alloc(align, rounded != 0 ? rounded : align)) return memory;
  throw std::bad_alloc();
}

}  // namespace bench

void* operator new(std::size_t size) { return bench::Allocate(size); }
void* operator new[](std::size_t size) { return bench::Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return bench::AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return bench::AllocateAligned(size, alignment); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
