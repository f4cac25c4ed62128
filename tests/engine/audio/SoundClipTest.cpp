/*
 * Checks that a clip takes its length from whole frames of samples, and that one described without
 * samples keeps usable numbers whatever it is given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace engine {
namespace {

TEST(SoundClipTest, LengthFollowsTheSamplesAndDropsAPartialFrame) {
  // 44101 floats in stereo make 22050 frames with one float left over, which is dropped, leaving
  // exactly one second.
  const SoundClip clip("stereo", std::vector<float>(2 * 22050 + 1, 0.25f), 2, 22050);
  EXPECT_EQ(clip.FrameCount(), 22050u);
  EXPECT_EQ(clip.Samples().size(), 2u * 22050u);
  EXPECT_FLOAT_EQ(clip.Length(), 1.0f);
  EXPECT_TRUE(clip.HasSamples());
}

TEST(SoundClipTest, OutOfRangeDescriptionsAreMadeSafe) {
  struct Case {
    float length;
    int channels;
    int rate;
    float keptLength;
  };
  // Negative, NaN and infinite lengths all become zero.
  const Case cases[] = {
      {2.5f, 2, 48000, 2.5f},
      {-1.0f, 0, 0, 0.0f},
      {std::numeric_limits<float>::quiet_NaN(), -3, -5, 0.0f},
      {std::numeric_limits<float>::infinity(), 1, 8000, 0.0f},
  };
  for (const Case& c : cases) {
    const SoundClip clip("c", c.length, c.channels, c.rate);
    EXPECT_FLOAT_EQ(clip.Length(), c.keptLength) << c.length;
    EXPECT_GE(clip.Channels(), 1);
    EXPECT_GE(clip.SampleRate(), 1);
    EXPECT_FALSE(clip.HasSamples());
  }
}

}  // namespace
}  // namespace engine
