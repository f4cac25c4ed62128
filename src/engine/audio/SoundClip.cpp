/*
 * Builds a clip from a stated length or from samples that determine it, forcing channels, rate and
 * length into usable ranges.
 */
#include "engine/audio/SoundClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float ValidLength(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

}  // namespace

SoundClip::SoundClip(std::string name, float lengthSeconds, int channels, int sampleRate)
    : name_(std::move(name)),
      channels_(std::max(channels, 1)),
      sampleRate_(std::max(sampleRate, 1)),
      length_(ValidLength(lengthSeconds)) {}

SoundClip::SoundClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)),
      channels_(std::max(channels, 1)),
      sampleRate_(std::max(sampleRate, 1)),
      samples_(std::move(samples)) {
  // Relies on channels_ being at least 1, as FrameCount divides by it. Seven stereo samples make 3
  // frames and shrink to 6.
  samples_.resize(FrameCount() * static_cast<std::size_t>(channels_));
  length_ = static_cast<float>(static_cast<double>(FrameCount()) / sampleRate_);
}

}  // namespace engine
