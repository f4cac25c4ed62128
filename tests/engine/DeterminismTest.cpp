/*
 * Runs a busy world from a seed and compares the 64-bit results: equal seeds must agree exactly,
 * and another seed must differ, so a constant result would fail.
 */
#include <gtest/gtest.h>

#include "support/BusyWorld.h"

namespace engine {
namespace {

TEST(DeterminismTest, SameSeedSameRunBitForBit) {
  const std::uint64_t first = busyworld::Run(42, 300);
  EXPECT_EQ(first, busyworld::Run(42, 300));
  EXPECT_NE(first, busyworld::Run(43, 300));
}

}  // namespace
}  // namespace engine
