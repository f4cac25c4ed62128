/*
 * Plays a looping music track, effects chosen by index and a separate manually stopped effect,
 * through three sound sources. One instance claims a static slot, survives stage loads and reads
 * its settings from the preferences, which the setters write back. An ordinary effect takes a
 * place in the counts, sounds, and gives the place back from a routine once its clip length has
 * passed. Deactivation ends those routines, so it also clears the counts.
 */
#include "presentation/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/scene/InstanceSlot.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {

engine::InstanceSlot<AudioManager>& Slot() {
  static engine::InstanceSlot<AudioManager> slot;
  return slot;
}

}  // namespace

AudioManager* AudioManager::Instance() { return Slot().Get(); }

namespace {

constexpr const char* kMusicVolumeKey = "BGM_Volume";
constexpr const char* kEffectsVolumeKey = "SFX_Volume";
constexpr const char* kVibrationKey = "VIB_Volume";

// The manual effect (the buff's loop) starts this far into its clip.
constexpr float kManualStartSeconds = 5;

// The sign is tested before the cast to an unsigned type. With three clips, 0 to 2 pass while -1
// and 3 fail, and an empty list rejects every index.
template <class Clips>
bool IsIndexOf(const Clips& clips, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < clips.size();
}

}  // namespace

// PlaySFX has two overloads, so the cast picks the one-argument form to register.
void AudioManager::Describe(engine::ComponentTypeBuilder<AudioManager>& type) {
  type.Name("AudioManager")
      .Field("bgmSource", &AudioManager::bgmSource)
      .Field("sfxSource", &AudioManager::sfxSource)
      .Field("bgmClips", &AudioManager::bgmClips)
      .Field("sfxClips", &AudioManager::sfxClips)
      .Field("bgmVolume", &AudioManager::bgmVolume)
      .Range(0, 1)
      .Traced("bgmVolume")
      .Field("sfxVolume", &AudioManager::sfxVolume)
      .Range(0, 1)
      .Traced("sfxVolume")
      .Field("vibrate", &AudioManager::vibrate)
      .Range(0, 1)
      .Traced("vibrate")
      .Field("maxTotalSFX", &AudioManager::maxTotalSFX)
      .Range(0, 64)
      .Field("maxSFXPerClip", &AudioManager::maxSFXPerClip)
      .Range(0, 64)
      .State("totalSFXCount", &AudioManager::totalSFXCount_)
      .Traced("totalSFXCount")
      .Field("manualSfxSource", &AudioManager::manualSfxSource)
      .Operation("PlayBGM", &AudioManager::PlayBGM)
      .Operation("PlaySFX", static_cast<void (AudioManager::*)(int)>(&AudioManager::PlaySFX))
      .Operation("StopManualSFX", &AudioManager::StopManualSFX)
      .Operation("SetBGMVolume", &AudioManager::SetBGMVolume)
      .Operation("SetSFXVolume", &AudioManager::SetSFXVolume)
      .Operation("SetVIBVolume", &AudioManager::SetVIBVolume);
}

void AudioManager::OnCreate() {
  // The copy a reloaded stage brings goes, so the music plays on.
  if (!Slot().Claim(*this)) {
    GetScene().Destroy(Object());
    return;
  }
  GetScene().KeepAcrossStageLoads(Object());
  const engine::Preferences& preferences = GetEngine().GetPreferences();
  // With nothing stored yet, the fallback of 1 gives full volume, and below it vibration on.
  bgmVolume = preferences.GetFloat(kMusicVolumeKey, 1);
  sfxVolume = preferences.GetFloat(kEffectsVolumeKey, 1);
  vibrate = preferences.GetInt(kVibrationKey, 1);
  if (engine::SoundSource* source = bgmSource.Get()) source->SetVolume(bgmVolume);
  if (engine::SoundSource* source = sfxSource.Get()) source->SetVolume(sfxVolume);
}

void AudioManager::OnSetUp() { PlayBGM(0); }

void AudioManager::PlayBGM(int index) {
  engine::SoundSource* source = bgmSource.Get();
  if (source == nullptr || !IsIndexOf(bgmClips, index)) return;
  source->clip = bgmClips[static_cast<std::size_t>(index)];
  source->loop = true;
  source->SetVolume(bgmVolume);
  source->Play();
}

// Null for an index outside the list, which is how the effect methods refuse bad input before
// PlayOneShot indexes the list unchecked. The pointer is borrowed; sfxClips shares ownership of
// the clip.
const engine::SoundClip* AudioManager::SfxClip(int index) const {
  return IsIndexOf(sfxClips, index) ? sfxClips[static_cast<std::size_t>(index)].get() : nullptr;
}

int AudioManager::SfxCount(int index) const {
  const auto found = sfxCountByClip_.find(index);
  return found != sfxCountByClip_.end() ? found->second : 0;
}

// A clip's first use creates its count at zero. Both caps are tested before either count moves, so
// a refusal raises neither. With caps of 5 and 8, five of one clip and three of another fill the
// total, and a fourth of the second is refused although its own count is only 3.
bool AudioManager::TakeSfxPlace(int index) {
  int& count = sfxCountByClip_[index];
  if (count >= maxSFXPerClip || totalSFXCount_ >= maxTotalSFX) return false;
  ++count;
  ++totalSFXCount_;
  return true;
}

// Both counts stop at zero, so a release with no matching place cannot drive them negative and let
// more effects through than the caps allow.
void AudioManager::ReleaseSfxPlace(int index) {
  if (const auto found = sfxCountByClip_.find(index); found != sfxCountByClip_.end()) {
    found->second = std::max(found->second - 1, 0);
  }
  totalSFXCount_ = std::max(totalSFXCount_ - 1, 0);
}

void AudioManager::PlayOneShot(int index) {
  if (engine::SoundSource* source = sfxSource.Get()) {
    source->PlayOneShot(sfxClips[static_cast<std::size_t>(index)], sfxVolume);
  }
}

void AudioManager::OnDeactivate() {
  // The count-downs ended with the object; places they held are free.
  sfxCountByClip_.clear();
  totalSFXCount_ = 0;
}

// The place is taken last in the condition, so a bad index or an inactive object never uses one
// up.
void AudioManager::PlaySFX(int index) {
  const engine::SoundClip* clip = SfxClip(index);
  // Inactive, nothing would count the place back down.
  if (clip == nullptr || !IsActive() || !TakeSfxPlace(index)) return;
  PlayOneShot(index);
  StartRoutine(CountDown(index, clip->Length()));
}

void AudioManager::PlaySFX(int index, bool stopBGM) {
  // Checked before the routine starts, since the routine dereferences the clip.
  if (SfxClip(index) == nullptr || !IsActive()) return;
  if (!stopBGM) {
    PlaySFX(index);
    return;
  }
  StartRoutine(PlayPausingMusic(index));
}

engine::Routine AudioManager::CountDown(int index, float duration) {
  co_await engine::Seconds(duration);
  ReleaseSfxPlace(index);
}

engine::Routine AudioManager::PlayPausingMusic(int index) {
  // Taken before the pause, so an effect refused by the caps leaves the music untouched.
  if (!TakeSfxPlace(index)) co_return;
  if (engine::SoundSource* source = bgmSource.Get()) source->Pause();
  PlayOneShot(index);
  co_await engine::Seconds(SfxClip(index)->Length());
  ReleaseSfxPlace(index);
  if (engine::SoundSource* source = bgmSource.Get()) source->UnPause();
}

// Runs outside both caps and takes no place. A 12-second clip starts at 5 seconds, but one of
// exactly 5 starts at 0, because the comparison is strict.
void AudioManager::PlaySFXManually(int index, bool loop) {
  engine::SoundSource* source = manualSfxSource.Get();
  const engine::SoundClip* clip = SfxClip(index);
  if (source == nullptr || clip == nullptr) return;
  source->clip = sfxClips[static_cast<std::size_t>(index)];
  source->loop = loop;
  // The volume is read at each start; SetSFXVolume passes a change to sfxSource, not to this
  // source.
  source->SetVolume(sfxVolume);
  // A clip no longer than the lead-in would be skipped whole (or wrap to
  // an arbitrary point); it plays from its start instead.
  source->SetTime(clip->Length() > kManualStartSeconds ? kManualStartSeconds : 0);
  source->Play();
}

void AudioManager::StopManualSFX() {
  if (engine::SoundSource* source = manualSfxSource.Get()) {
    source->Stop();
    source->clip = nullptr;
  }
}

void AudioManager::SetBGMVolume(float volume) {
  if (!std::isfinite(volume)) return;  // no number to play at or to store
  bgmVolume = volume;
  if (engine::SoundSource* source = bgmSource.Get()) source->SetVolume(volume);
  GetEngine().GetPreferences().SetFloat(kMusicVolumeKey, volume);
}

void AudioManager::SetSFXVolume(float volume) {
  if (!std::isfinite(volume)) return;  // no number to play at or to store
  sfxVolume = volume;
  if (engine::SoundSource* source = sfxSource.Get()) source->SetVolume(volume);
  GetEngine().GetPreferences().SetFloat(kEffectsVolumeKey, volume);
}

void AudioManager::SetVIBVolume(int volume) {
  vibrate = volume;
  GetEngine().GetPreferences().SetInt(kVibrationKey, volume);
}

}  // namespace game
