#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define GLEANER_TESTS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLEANER_TESTS_ASAN 1
#endif
#endif

#if defined(GLEANER_TESTS_ASAN)
// The sanitizer runtime's own count; declared here as not every compiler
// ships its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace game::testing {

// Bytes the program holds on the heap now, as the allocator counts them; 0
// where it cannot tell.
inline std::size_t HeapInUse() {
#if defined(GLEANER_TESTS_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
#else
  return 0;
#endif
}

}  // namespace game::testing
