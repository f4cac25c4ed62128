/*
 * Renders a synth definition into a mono clip, sample by sample. Inputs are first brought into
 * range; each sample is then volume times envelope times wave, and the phase advances by a
 * frequency that slides from start to end. Noise uses the same phase, holding one random value
 * until a cycle completes.
 */
#include "engine/audio/SoundSynthesis.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Random.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Trigonometry.h"

namespace engine {

namespace {

constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 96000;

// One cycle of a periodic wave; phase is in [0, 1).
float PeriodicWave(Waveform waveform, float phase) {
  switch (waveform) {
    case Waveform::Sine: return Sin(2.0f * kPi * phase);
    case Waveform::Square: return phase < 0.5f ? 1.0f : -1.0f;
    // Phase 0 gives 1 - 4 * 0.25 = 0, phase 0.25 gives 1 and phase 0.75 gives -1.
    case Waveform::Triangle:
      // Starts at 0 rising, like the sine.
      return 1.0f - 4.0f * std::fabs(Repeat(phase + 0.25f, 1.0f) - 0.5f);
    case Waveform::Saw: return 2.0f * phase - 1.0f;
    case Waveform::Noise: break;
  }
  return 0.0f;
}

// Rises over `attack` from the start and falls over `decay` to the end.
float Envelope(float t, float duration, float attack, float decay) {
  // The smaller ramp wins, so when attack and decay overlap the gain may stay below 1. A ramp of 0
  // is skipped, which avoids dividing by it.
  float gain = 1.0f;
  if (attack > 0.0f) gain = std::min(gain, t / attack);
  if (decay > 0.0f) gain = std::min(gain, (duration - t) / decay);
  return std::max(gain, 0.0f);
}

float NonNegative(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }

}  // namespace

std::shared_ptr<const SoundClip> SynthesizeClip(const SynthDefinition& definition) {
  const int rate = std::clamp(definition.sampleRate, kMinSampleRate, kMaxSampleRate);
  const float duration = std::min(NonNegative(definition.duration), kMaxSynthSeconds);
  const float startFrequency = NonNegative(definition.frequency);
  const float sweepEnd = NonNegative(definition.endFrequency);
  // An end frequency of 0 means no sweep.
  const float endFrequency = sweepEnd > 0.0f ? sweepEnd : startFrequency;
  const float attack = NonNegative(definition.attack);
  const float decay = NonNegative(definition.decay);
  const float volume = ClampVolume(definition.volume);

  // A zero duration gives no frames, so the loop never divides by it.
  const auto frames = static_cast<std::size_t>(std::lround(static_cast<double>(duration) * rate));
  std::vector<float> samples(frames);
  Random noise(definition.seed);
  float noiseValue = noise.Range(-1.0f, 1.0f);
  float phase = 0.0f;
  for (std::size_t i = 0; i < frames; ++i) {
    // Computed from the index, so rounding errors do not add up over the clip.
    const float t = static_cast<float>(static_cast<double>(i) / rate);
    const float wave = definition.waveform == Waveform::Noise ? noiseValue : PeriodicWave(definition.waveform, phase);
    samples[i] = volume * Envelope(t, duration, attack, decay) * wave;

    const float frequency = Lerp(startFrequency, endFrequency, t / duration);
    phase += frequency / static_cast<float>(rate);
    if (phase >= 1.0f) {
      // Subtracts all whole cycles, since a frequency above the sample rate can pass several in
      // one step: 2.25 becomes 0.25.
      phase -= std::floor(phase);
      noiseValue = noise.Range(-1.0f, 1.0f);
    }
  }
  return std::make_shared<const SoundClip>(definition.name, std::move(samples), 1, rate);
}

}  // namespace engine
