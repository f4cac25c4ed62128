#include <cinttypes>
#include <cstdio>

#include "support/BusyWorld.h"

// Built by both toolchains: CI runs it natively and under node and compares
// the lines, so the browser build is held to the same run bit for bit.
int main() {
  constexpr std::uint64_t kSeed = 7;
  constexpr int kFrames = 600;
  std::printf("busy world digest: %016" PRIx64 "\n", engine::busyworld::Run(kSeed, kFrames));
  return 0;
}
