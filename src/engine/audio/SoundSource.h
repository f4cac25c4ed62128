#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundClip.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays a main clip and any number of overlapping one-shots from one
// object. Only an active object sounds: playing on an inactive one does
// nothing, and deactivation stops everything and rewinds.
//
// Play positions: Play starts the main clip from the position SetTime gave
// while stopped, else from 0. A position past the clip's end wraps for a
// looping clip and ends a non-looping one at once (nothing is heard). A
// non-looping clip ends at its length and rewinds to 0; a looping one
// wraps. Play while playing or paused restarts from 0.
class SoundSource : public ComponentOf<SoundSource> {
 public:
  static void Describe(ComponentTypeBuilder<SoundSource>& type);

  std::shared_ptr<const SoundClip> clip;
  // Clip and loop are read by Play; a change is heard from the next Play.
  bool loop = false;
  // Plays each time the object becomes active; a loader sets it before
  // the object wakes.
  bool playOnActivate = false;

  float Volume() const { return volume_; }
  // Clamped to [0, 1] (not a number is 0); playing voices follow at once.
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  // Speed of play, 1 as recorded; not below 0. Playing voices follow at once.
  void SetPitch(float pitch);
  // Seconds into the main clip: where it plays or is paused, else where the
  // next Play starts.
  float Time() const;
  // Negative or non-finite positions read as 0. Moves a playing or paused
  // main clip there, by the rules above.
  void SetTime(float seconds);

  void Play();
  // Pause, UnPause and Stop act on the one-shots as well as the main clip.
  void Pause();
  void UnPause();
  void Stop();
  // The main clip is sounding; one-shots do not count.
  bool IsPlaying() const { return main_.has_value() && !main_->paused; }
  bool IsPaused() const { return main_.has_value() && main_->paused; }
  // Plays `oneShot` once over whatever else plays, heard at the source's
  // volume times `volumeScale` (clamped as the volume is).
  void PlayOneShot(std::shared_ptr<const SoundClip> oneShot, float volumeScale = 1.0f);

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class AudioSystem;

  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const SoundClip> clip;
    float position = 0.0f;
    float volumeScale = 1.0f;
    bool loop = false;
    bool paused = false;
    double startedAt = 0.0;
  };

  bool CanPlay() const;
  Voice StartVoice(std::shared_ptr<const SoundClip> voiceClip, float volumeScale, bool voiceLoop, float position);
  AudioBackend& GetBackend() const;
  void StopMain();
  // Moves a voice on; false once it has ended.
  bool AdvanceVoice(Voice& voice, float seconds, double now);
  void AdvanceVoices(float deltaTime, double now);
  template <class Action>
  void ForEachVoice(Action action);

  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float startTime_ = 0.0f;
  // Runtime only: a copy starts silent.
  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
};

}  // namespace engine
