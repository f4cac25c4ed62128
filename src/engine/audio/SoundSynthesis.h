#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/SoundClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// A short sound made from a few numbers, so content can declare its sounds
// without sample files.
struct SynthDefinition {
  std::string name;
  Waveform waveform = Waveform::Sine;
  // Hertz at the start. Noise takes a new value this many times a second.
  float frequency = 440.0f;
  // Hertz reached at the end along a straight sweep; 0 or less (or no
  // finite number) holds `frequency` throughout.
  float endFrequency = 0.0f;
  // Seconds, at most kMaxSynthSeconds.
  float duration = 0.2f;
  // Seconds of linear rise from silence at the start and of linear fall to
  // silence at the end; where they overlap the lower one wins.
  float attack = 0.005f;
  float decay = 0.05f;
  // Peak amplitude, clamped to [0, 1].
  float volume = 1.0f;
  // Clamped to [8000, 96000].
  int sampleRate = 22050;
  // Seeds the noise, so two noise clips can differ yet each repeats exactly.
  std::uint64_t seed = 1;
};

inline constexpr float kMaxSynthSeconds = 30.0f;

// One channel at the definition's rate, the same samples on every build.
std::shared_ptr<const SoundClip> SynthesizeClip(const SynthDefinition& definition);

}  // namespace engine
