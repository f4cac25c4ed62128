#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The game's one sound facility: music, capped effects by index, one
// manually started loop, and the three persisted settings. It outlives
// stage loads, so the music plays on across them.
class AudioManager : public engine::ComponentOf<AudioManager> {
 public:
  static void Describe(engine::ComponentTypeBuilder<AudioManager>& type);
  static AudioManager* Instance();

  engine::Ref<engine::SoundSource> bgmSource;
  engine::Ref<engine::SoundSource> sfxSource;
  std::vector<std::shared_ptr<const engine::SoundClip>> bgmClips;
  std::vector<std::shared_ptr<const engine::SoundClip>> sfxClips;
  float bgmVolume = 1;
  float sfxVolume = 1;
  int vibrate = 1;  // 1 on, anything else off
  int maxTotalSFX = 8;
  int maxSFXPerClip = 5;
  engine::Ref<engine::SoundSource> manualSfxSource;

  void PlayBGM(int index);
  void PlaySFX(int index);
  // With stopBGM the music pauses while the effect sounds.
  void PlaySFX(int index, bool stopBGM);
  void PlaySFXManually(int index, bool loop);
  void StopManualSFX();
  void SetBGMVolume(float volume);
  void SetSFXVolume(float volume);
  void SetVIBVolume(int volume);

  // How many effects of `index` hold a place under the caps now.
  int SfxCount(int index) const;
  int TotalSfxCount() const { return totalSFXCount_; }

 protected:
  void OnCreate() override;
  void OnSetUp() override;
  void OnDeactivate() override;

 private:
  const engine::SoundClip* SfxClip(int index) const;
  // Takes a place under both caps, or false when either is full.
  bool TakeSfxPlace(int index);
  void ReleaseSfxPlace(int index);
  void PlayOneShot(int index);
  engine::Routine CountDown(int index, float duration);
  engine::Routine PlayPausingMusic(int index);

  std::map<int, int> sfxCountByClip_;
  int totalSFXCount_ = 0;
};

}  // namespace game
