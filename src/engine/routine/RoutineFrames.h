#pragma once

#include <cstddef>

namespace engine {

// Where routines keep their coroutine frames. A harvestable starts a few
// short routines on every hit, so a frame that ends goes back to a free list
// of its size class and the next routine of about that size takes it: once
// warm, starting a routine allocates nothing. Routines run on one thread;
// each thread keeps its own lists. Large frames go straight to the heap, and
// so does every frame under AddressSanitizer, so that it still catches a
// routine resumed after its end.
class RoutineFrames {
 public:
#if defined(__SANITIZE_ADDRESS__)
  static constexpr bool kRecycles = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  static constexpr bool kRecycles = false;
#else
  static constexpr bool kRecycles = true;
#endif
#else
  static constexpr bool kRecycles = true;
#endif

  static void* Allocate(std::size_t size);
  // `size` is the one the frame was allocated with.
  static void Release(void* frame, std::size_t size) noexcept;
};

}  // namespace engine
