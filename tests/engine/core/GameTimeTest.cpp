#include <gtest/gtest.h>

#include "engine/core/GameTime.h"

namespace engine {
namespace {

TEST(GameTimeTest, StartsAtZero) {
  const GameTime time;
  EXPECT_EQ(time.Now(), 0.0);
  EXPECT_EQ(time.DeltaTime(), 0.0f);
  EXPECT_EQ(time.FrameCount(), 0u);
}

TEST(GameTimeTest, EachFrameAddsItsDeltaAndCounts) {
  GameTime time;
  time.BeginFrame(0.5f);
  time.BeginFrame(0.25f);
  EXPECT_DOUBLE_EQ(time.Now(), 0.75);
  EXPECT_EQ(time.DeltaTime(), 0.25f);
  EXPECT_EQ(time.FrameCount(), 2u);
}

TEST(GameTimeTest, LongRunsKeepSubMillisecondPrecision) {
  // Ten hours at 60 frames a second: a float sum would be off by seconds.
  GameTime time;
  const float frame = 1.0f / 60.0f;
  const std::uint64_t frames = 60ull * 60 * 60 * 10;
  for (std::uint64_t i = 0; i < frames; ++i) {
    time.BeginFrame(frame);
  }
  EXPECT_NEAR(time.Now(), static_cast<double>(frame) * frames, 1e-4);
  EXPECT_EQ(time.FrameCount(), frames);
}

}  // namespace
}  // namespace engine
