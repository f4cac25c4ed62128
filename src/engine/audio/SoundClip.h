#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// A sound asset, shared and never changed once made
// (`std::shared_ptr<const SoundClip>`). The audio model needs only its
// length; the samples are for a device that plays them.
class SoundClip {
 public:
  static constexpr int kDefaultSampleRate = 44100;

  // A clip known by its length alone, e.g. one a device finds by name.
  // A negative or non-finite length reads as 0; channels and rate are at
  // least 1.
  SoundClip(std::string name, float lengthSeconds, int channels = 1, int sampleRate = kDefaultSampleRate);
  // Interleaved PCM samples in [-1, 1]; the length follows from their count.
  // A trailing partial frame is dropped.
  SoundClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  const std::vector<float>& Samples() const { return samples_; }
  bool HasSamples() const { return !samples_.empty(); }
  // Samples per channel.
  std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }

 private:
  std::string name_;
  int channels_;
  int sampleRate_;
  std::vector<float> samples_;
  float length_;
};

}  // namespace engine
