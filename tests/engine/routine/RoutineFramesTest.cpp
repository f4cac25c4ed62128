/*
 * Checks that a released frame block is handed out again, but only to a request of its own size
 * class.
 */
#include <gtest/gtest.h>

#include "engine/routine/RoutineFrames.h"

namespace engine {
namespace {

TEST(RoutineFramesTest, AFrameThatEndsIsReusedOnlyWithinItsSizeClass) {
  if (!RoutineFrames::kRecycles) GTEST_SKIP() << "frames come from the heap under AddressSanitizer";
  void* small = RoutineFrames::Allocate(40);
  RoutineFrames::Release(small, 40);
  // 65 bytes lies past the class that 40 and 64 share.
  void* larger = RoutineFrames::Allocate(65);
  EXPECT_NE(larger, small);
  void* again = RoutineFrames::Allocate(64);
  EXPECT_EQ(again, small);
  RoutineFrames::Release(again, 64);
  RoutineFrames::Release(larger, 65);
}

}  // namespace
}  // namespace engine
