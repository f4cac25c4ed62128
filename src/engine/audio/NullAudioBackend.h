#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class GameTime;

enum class AudioEventKind { Start, Volume, Pitch, Seek, Pause, Resume, Stop, End, MasterVolume };

// One call the audio system made on its backend. Fields a kind does not
// carry keep their defaults.
struct AudioEvent {
  double time = 0.0;  // game time of the call
  AudioEventKind kind = AudioEventKind::Start;
  VoiceId voice = 0;  // 0 for the master volume
  std::string clip;   // the clip's name, on a start
  float volume = 0.0f;
  float pitch = 0.0f;
  float position = 0.0f;
  bool loop = false;
};

// e.g. "1.5 start #3 hit volume 0.5 pitch 1 at 0", for traces and failing tests.
std::ostream& operator<<(std::ostream& out, const AudioEvent& event);

// Plays nothing and writes down every call, stamped with the game time
// once it has a clock (the audio system gives it the engine's).
class NullAudioBackend : public AudioBackend {
 public:
  void SetClock(const GameTime* clock) { clock_ = clock; }

  const std::vector<AudioEvent>& Events() const { return events_; }
  void Clear() { events_.clear(); }

  void StartVoice(const VoiceStart& start) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  void SetVoicePitch(VoiceId voice, float pitch) override;
  void SeekVoice(VoiceId voice, float position) override;
  void PauseVoice(VoiceId voice) override;
  void ResumeVoice(VoiceId voice) override;
  void StopVoice(VoiceId voice) override;
  void EndVoice(VoiceId voice) override;
  void SetMasterVolume(float volume) override;

 private:
  AudioEvent& Record(AudioEventKind kind, VoiceId voice);

  const GameTime* clock_ = nullptr;
  std::vector<AudioEvent> events_;
};

}  // namespace engine
