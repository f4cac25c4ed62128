/*
 * Plays one main voice and a list of one-shots, tracking each position itself and passing starts,
 * seeks, pauses and stops to the backend. Play and PlayOneShot create voices through StartVoice;
 * AdvanceVoices later moves them by frame time times pitch and drops those that ended.
 * PlayPosition settles for starting, seeking and advancing alike whether a position wraps, stands
 * or ends the voice. Activation registers the source with the audio system, and deactivation stops
 * its voices before unregistering.
 */
#include "engine/audio/SoundSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/math/MathUtil.h"

namespace engine {

namespace {

float ValidTime(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

bool IsPlayable(const std::shared_ptr<const SoundClip>& clip) { return clip != nullptr && clip->Length() > 0.0f; }

// Where a voice at `position` plays from: wrapped into a looping clip,
// nowhere once a non-looping clip is past its end.
std::optional<float> PlayPosition(float position, float length, bool loop) {
  if (loop) {
    const float wrapped = Repeat(position, length);
    // Keeps the result strictly below the length: a wrap that lands on the length itself becomes
    // 0.
    return wrapped < length ? wrapped : 0.0f;
  }
  if (position < length) return position;
  return std::nullopt;
}

}  // namespace

// The action must not add or remove one-shots, as the loop is walking that vector.
template <class Action>
void SoundSource::ForEachVoice(Action action) {
  if (main_) action(*main_);
  for (Voice& voice : oneShots_) action(voice);
}

void SoundSource::Describe(ComponentTypeBuilder<SoundSource>& type) {
  type.Name("SoundSource")
      .Field("clip", &SoundSource::clip)
      .Field("loop", &SoundSource::loop)
      .Field("playOnActivate", &SoundSource::playOnActivate)
      .Property("volume", &SoundSource::Volume, &SoundSource::SetVolume)
      .Range(0, 1)
      .Property("pitch", &SoundSource::Pitch, &SoundSource::SetPitch)
      .Range(0, 10)
      .Operation("Play", &SoundSource::Play)
      .Operation("Pause", &SoundSource::Pause)
      .Operation("UnPause", &SoundSource::UnPause)
      .Operation("Stop", &SoundSource::Stop)
      .Operation("SetVolume", &SoundSource::SetVolume);
}

void SoundSource::SetVolume(float volume) {
  const float clamped = ClampVolume(volume);
  // Compared after clamping, so setting 1.5 at volume 1 sends nothing.
  if (clamped == volume_) return;
  volume_ = clamped;
  // Each voice keeps its own scale, so a source at 0.5 sends 0.2 for a one-shot scaled by 0.4.
  ForEachVoice([this](Voice& voice) { GetBackend().SetVoiceVolume(voice.id, volume_ * voice.volumeScale); });
}

void SoundSource::SetPitch(float pitch) {
  // The argument order matters: std::max returns its first argument when the comparison fails, so
  // NaN becomes 0.
  const float clamped = std::max(0.0f, pitch);
  if (clamped == pitch_) return;
  pitch_ = clamped;
  ForEachVoice([this](Voice& voice) { GetBackend().SetVoicePitch(voice.id, pitch_); });
}

float SoundSource::Time() const { return main_ ? main_->position : startTime_; }

void SoundSource::SetTime(float seconds) {
  const float position = ValidTime(seconds);
  if (!main_) {
    startTime_ = position;
    return;
  }
  // Uses the clip and loop the voice started with, since the public fields may have changed after
  // Play.
  const std::optional<float> inside = PlayPosition(position, main_->clip->Length(), main_->loop);
  if (!inside) {
    // Play has already zeroed startTime_, so Time reads 0 after this and the next Play starts from
    // the beginning.
    StopMain();
    return;
  }
  main_->position = *inside;
  GetBackend().SeekVoice(main_->id, *inside);
}

void SoundSource::Play() {
  // Tested before StopMain, so a Play that cannot start leaves the current main voice running.
  if (!CanPlay() || !IsPlayable(clip)) return;
  StopMain();
  // The start position is used up by one Play, even when it lies past the end and nothing sounds.
  const float from = std::exchange(startTime_, 0.0f);
  if (const std::optional<float> position = PlayPosition(from, clip->Length(), loop)) {
    main_ = StartVoice(clip, 1.0f, loop, *position);
  }
}

void SoundSource::Pause() {
  ForEachVoice([this](Voice& voice) {
    if (voice.paused) return;
    voice.paused = true;
    GetBackend().PauseVoice(voice.id);
  });
}

void SoundSource::UnPause() {
  ForEachVoice([this](Voice& voice) {
    if (!voice.paused) return;
    voice.paused = false;
    GetBackend().ResumeVoice(voice.id);
  });
}

void SoundSource::Stop() {
  ForEachVoice([this](Voice& voice) { GetBackend().StopVoice(voice.id); });
  main_.reset();
  oneShots_.clear();
  startTime_ = 0.0f;
}

void SoundSource::PlayOneShot(std::shared_ptr<const SoundClip> oneShot, float volumeScale) {
  if (!CanPlay() || !IsPlayable(oneShot)) return;
  oneShots_.push_back(StartVoice(std::move(oneShot), ClampVolume(volumeScale), false, 0.0f));
}

void SoundSource::OnCreate() {
  // Dropped without a StopVoice, because a copied voice would carry the id of the one it was
  // copied from.
  main_.reset();
  oneShots_.clear();
}

void SoundSource::OnActivate() {
  GetEngine().GetAudio().Register(*this);
  if (playOnActivate) Play();
}

void SoundSource::OnDeactivate() {
  Stop();
  GetEngine().GetAudio().Unregister(*this);
}

bool SoundSource::CanPlay() const { return IsActive() && !Object().IsPendingDestroy(); }

SoundSource::Voice SoundSource::StartVoice(std::shared_ptr<const SoundClip> voiceClip, float volumeScale,
                                           bool voiceLoop, float position) {
  AudioSystem& audio = GetEngine().GetAudio();
  Voice voice;
  voice.id = audio.NextVoiceId();
  voice.clip = std::move(voiceClip);
  voice.position = position;
  voice.volumeScale = volumeScale;
  voice.loop = voiceLoop;
  // Lets AdvanceVoice skip the frame in which the voice began.
  voice.startedAt = GetEngine().GetTime().Now();
  audio.Backend().StartVoice({voice.id, voice.clip, volume_ * volumeScale, pitch_, voiceLoop, position});
  return voice;
}

AudioBackend& SoundSource::GetBackend() const { return GetEngine().GetAudio().Backend(); }

void SoundSource::StopMain() {
  if (!main_) return;
  GetBackend().StopVoice(main_->id);
  main_.reset();
}

bool SoundSource::AdvanceVoice(Voice& voice, float seconds, double now) {
  // A voice started during this frame has not been heard for any of it yet.
  if (voice.paused || voice.startedAt >= now) return true;
  // At 1.9 in a clip of length 2, 0.1 seconds at pitch 2 gives 2.1: a looping voice goes on at
  // 0.1, another ends.
  const std::optional<float> position =
      PlayPosition(voice.position + seconds * pitch_, voice.clip->Length(), voice.loop);
  if (!position) {
    // Only the backend is told here; the caller must drop the voice when it gets false.
    GetBackend().EndVoice(voice.id);
    return false;
  }
  voice.position = *position;
  return true;
}

void SoundSource::AdvanceVoices(float deltaTime, double now) {
  if (main_ && !AdvanceVoice(*main_, deltaTime, now)) main_.reset();
  // Ended one-shots leave in place, so the rest keep their order.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < oneShots_.size(); ++i) {
    if (!AdvanceVoice(oneShots_[i], deltaTime, now)) continue;
    if (kept != i) oneShots_[kept] = std::move(oneShots_[i]);
    ++kept;
  }
  // Cuts off the leftover tail: if B of A, B, C ended, C has moved to slot 1 and kept is 2.
  oneShots_.resize(kept);
}

}  // namespace engine
