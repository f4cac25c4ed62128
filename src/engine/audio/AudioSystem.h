#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Engine;
class NullAudioBackend;
class SoundSource;

// Keeps the active sound sources, moves their voices along with game time
// once a frame, ends the voices that reach their end, and owns the backend
// every voice event goes to.
class AudioSystem {
 public:
  AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // A voice started at game time T moves on in every Advance whose frame
  // time is later than T, by deltaTime times its source's pitch.
  void Advance(float deltaTime);

  AudioBackend& Backend() { return *backend_; }
  // The recording backend when that is what runs (headless runs, tests),
  // else null.
  NullAudioBackend* Recorder() const { return recorder_; }

  float MasterVolume() const { return masterVolume_; }
  // Clamped to [0, 1]; not a number is 0.
  void SetMasterVolume(float volume);

 private:
  friend class SoundSource;

  // Sources take part while active, in the order they were activated.
  void Register(SoundSource& source);
  void Unregister(SoundSource& source);
  VoiceId NextVoiceId() { return nextVoice_++; }

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  NullAudioBackend* recorder_;
  std::vector<SoundSource*> sources_;
  VoiceId nextVoice_ = 1;
  float masterVolume_ = 1.0f;
};

}  // namespace engine
