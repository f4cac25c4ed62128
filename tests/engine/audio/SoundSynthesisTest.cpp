/*
 * Renders short clips from SynthDefinition values and checks the samples themselves: wave shape,
 * repeatability, length, range, envelope and pitch sweep. Tests set the fields they care about and
 * leave the others at their defaults. OneCycle makes a clip small enough to compare sample by
 * sample, while SignChanges measures longer ones, where the exact values are not known beforehand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/SoundSynthesis.h"

namespace engine {
namespace {

using ::testing::ElementsAreArray;
using ::testing::FloatNear;
using ::testing::Pointwise;

// Eight samples a cycle and a flat envelope show one cycle of the wave.
SynthDefinition OneCycle(Waveform waveform) {
  SynthDefinition definition;
  definition.waveform = waveform;
  definition.sampleRate = 8000;
  definition.frequency = 1000.0f;
  // 0.001 s at 8000 samples a second is 8 samples, and 1000 Hz fits one cycle into them.
  definition.duration = 0.001f;
  definition.attack = 0.0f;
  definition.decay = 0.0f;
  return definition;
}

int SignChanges(const std::vector<float>& samples) {
  int changes = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    // Zero counts as positive, so a wave that lands exactly on zero while crossing is counted
    // once, not twice.
    if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) ++changes;
  }
  return changes;
}

TEST(SoundSynthesisTest, EachWaveformHasItsShape) {
  constexpr float h = 0.70710678f;
  struct Case {
    Waveform waveform;
    std::vector<float> cycle;
  };
  // The first sample is at phase 0: sine and triangle start at 0 and rise, square starts high, and
  // saw starts at -1 and reaches 0 half-way.
  const Case cases[] = {
      {Waveform::Sine, {0, h, 1, h, 0, -h, -1, -h}},
      {Waveform::Square, {1, 1, 1, 1, -1, -1, -1, -1}},
      {Waveform::Triangle, {0, 0.5f, 1, 0.5f, 0, -0.5f, -1, -0.5f}},
      {Waveform::Saw, {-1, -0.75f, -0.5f, -0.25f, 0, 0.25f, 0.5f, 0.75f}},
  };
  for (const Case& c : cases) {
    const auto clip = SynthesizeClip(OneCycle(c.waveform));
    EXPECT_THAT(clip->Samples(), Pointwise(FloatNear(1e-5f), c.cycle)) << static_cast<int>(c.waveform);
  }
}

TEST(SoundSynthesisTest, SameDefinitionGivesTheSameSamplesEveryTime) {
  for (const Waveform waveform :
       {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise}) {
    SynthDefinition definition;
    definition.waveform = waveform;
    definition.frequency = 300.0f;
    definition.endFrequency = 900.0f;
    const auto first = SynthesizeClip(definition);
    const auto second = SynthesizeClip(definition);
    EXPECT_THAT(first->Samples(), ElementsAreArray(second->Samples())) << static_cast<int>(waveform);
  }
}

TEST(SoundSynthesisTest, NoiseFollowsItsSeed) {
  SynthDefinition definition;
  definition.waveform = Waveform::Noise;
  definition.frequency = 22050.0f;
  const auto first = SynthesizeClip(definition);
  definition.seed = 2;
  const auto second = SynthesizeClip(definition);
  EXPECT_NE(first->Samples(), second->Samples());
  // Independent random signs flip about half the time. Asking for a quarter leaves room for
  // chance, yet fails if values are held over long runs.
  EXPECT_GT(SignChanges(first->Samples()), static_cast<int>(first->FrameCount() / 4));
}

TEST(SoundSynthesisTest, ClipLastsTheDurationAtTheRate) {
  struct Case {
    float duration;
    int rate;
    float length;
  };
  // Zero and negative durations count as no length, and 90 s is cut to kMaxSynthSeconds.
  const Case cases[] = {
      {0.25f, 22050, 0.25f},           {1.0f, 8000, 1.0f}, {0.0f, 22050, 0.0f}, {-2.0f, 22050, 0.0f},
      {90.0f, 8000, kMaxSynthSeconds}, {0.5f, 1, 0.5f},  // the rate is raised to the lowest supported
  };
  for (const Case& c : cases) {
    SynthDefinition definition;
    definition.name = "tone";
    definition.duration = c.duration;
    definition.sampleRate = c.rate;
    const auto clip = SynthesizeClip(definition);
    EXPECT_EQ(clip->Name(), "tone");
    EXPECT_EQ(clip->Channels(), 1);
    // A clip holds whole samples, so its length may be off by up to one. The clip's own rate is
    // used because the requested one may have been raised.
    EXPECT_NEAR(clip->Length(), c.length, 1.0 / clip->SampleRate()) << c.duration << " s at " << c.rate;
  }
}

// Numbers no author means, as a loader may still pass them on: the clip is
// made, and every sample is a number within [-1, 1].
TEST(SoundSynthesisTest, NumbersOutsideTheirRangeStillGiveSamplesInRange) {
  constexpr float kEndless = std::numeric_limits<float>::infinity();
  constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    void (*spoil)(SynthDefinition&);
  };
  const Case cases[] = {
      {"EndlessStartFrequency", [](SynthDefinition& d) { d.frequency = kEndless; }},
      {"EndlessEndFrequency", [](SynthDefinition& d) { d.endFrequency = kEndless; }},
      {"EndFrequencyNotANumber", [](SynthDefinition& d) { d.endFrequency = kNotANumber; }},
      {"VolumeNotANumber", [](SynthDefinition& d) { d.volume = kNotANumber; }},
      {"EndlessAttackAndDecay", [](SynthDefinition& d) { d.attack = d.decay = kEndless; }},
      {"DurationNotANumber", [](SynthDefinition& d) { d.duration = kNotANumber; }},
  };
  for (const Case& c : cases) {
    for (const Waveform waveform : {Waveform::Sine, Waveform::Triangle, Waveform::Noise}) {
      SynthDefinition definition;
      definition.waveform = waveform;
      c.spoil(definition);
      const auto clip = SynthesizeClip(definition);
      const std::vector<float>& samples = clip->Samples();
      // NaN fails both comparisons, so it is caught along with values too large. An empty clip
      // passes, as all_of holds when there are no elements.
      const bool inRange = std::all_of(samples.begin(), samples.end(), [](float s) { return s >= -1.0f && s <= 1.0f; });
      EXPECT_TRUE(inRange) << c.name << ", waveform " << static_cast<int>(waveform);
    }
  }
}

TEST(SoundSynthesisTest, EnvelopeRisesFromAndFallsToSilenceUnderTheVolume) {
  SynthDefinition definition;
  // A square wave sits at full height throughout, so the loudest sample shows the envelope
  // directly.
  definition.waveform = Waveform::Square;
  definition.duration = 0.2f;
  definition.attack = 0.05f;
  definition.decay = 0.05f;
  definition.volume = 0.5f;
  const auto clip = SynthesizeClip(definition);
  const std::vector<float>& samples = clip->Samples();
  const auto loudest = [](const float* from, const float* to) {
    float peak = 0.0f;
    for (const float* s = from; s != to; ++s) peak = std::max(peak, std::fabs(*s));
    return peak;
  };
  // A tenth is 0.02 s. With an attack of 0.05 s, a straight rise gets to 0.4 of the 0.5 volume in
  // the first tenth, which is 0.2; the last tenth mirrors it. The middle window runs from 0.08 to
  // 0.12 s, between the attack's end at 0.05 and the decay's start at 0.15.
  const std::size_t tenth = samples.size() / 10;

  EXPECT_FLOAT_EQ(samples.front(), 0.0f);
  EXPECT_LT(loudest(samples.data(), samples.data() + tenth), 0.25f);
  EXPECT_FLOAT_EQ(loudest(samples.data() + 4 * tenth, samples.data() + 6 * tenth), 0.5f);
  EXPECT_LT(loudest(samples.data() + 9 * tenth, samples.data() + samples.size()), 0.25f);
  EXPECT_LT(std::fabs(samples.back()), 0.01f);
}

TEST(SoundSynthesisTest, SweepMovesThePitchFromStartToEnd) {
  SynthDefinition definition;
  definition.sampleRate = 44100;
  definition.duration = 1.0f;
  definition.frequency = 200.0f;
  const int steady = SignChanges(SynthesizeClip(definition)->Samples());
  definition.endFrequency = 600.0f;
  const int swept = SignChanges(SynthesizeClip(definition)->Samples());

  // Two sign changes a cycle; the sweep averages 400 Hz.
  EXPECT_NEAR(steady, 400, 4);
  // This holds if phase is summed from sample to sample. The current frequency times the elapsed
  // time would reach 600 cycles at the end, about 1200 changes.
  EXPECT_NEAR(swept, 800, 4);
}

}  // namespace
}  // namespace engine
