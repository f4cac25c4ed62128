#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/SoundClip.h"

namespace engine {

// Names one playing sound for its whole life; never reused in a run.
using VoiceId = std::uint64_t;

// A volume within [0, 1], and silence for one that is not a number (a
// plain clamp lets that through to the device).
inline float ClampVolume(float volume) { return volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f; }

struct VoiceStart {
  VoiceId voice = 0;
  std::shared_ptr<const SoundClip> clip;
  // Heard volume before the master volume: the source's volume times the
  // one-shot's scale.
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  // Seconds into the clip, already inside it.
  float position = 0.0f;
};

// Where sound goes: a device on the desktop and in the browser, a recorder
// in headless runs and tests. The audio system decides what plays and when
// each voice ends; a device only renders what it is told, and may free a
// voice it finished itself before the stop arrives.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual void StartVoice(const VoiceStart& start) = 0;
  virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
  virtual void SetVoicePitch(VoiceId voice, float pitch) = 0;
  virtual void SeekVoice(VoiceId voice, float position) = 0;
  virtual void PauseVoice(VoiceId voice) = 0;
  virtual void ResumeVoice(VoiceId voice) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
  // A voice that played to its end rather than being stopped; a device has
  // finished it already, so by default it is released like a stopped one.
  virtual void EndVoice(VoiceId voice) { StopVoice(voice); }
  // The listener's volume, applied on top of every voice.
  virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace engine
