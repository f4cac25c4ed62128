/*
 * Passes frame time to each registered sound source and master volume changes to the backend;
 * sources are held as plain pointers, so each must unregister before it is destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SoundSource.h"

namespace engine {

// recorder_ is taken from backend_, not from the moved-from parameter, so backend_ must stay
// declared first.
AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(std::move(backend)), recorder_(dynamic_cast<NullAudioBackend*>(backend_.get())) {
  if (recorder_ != nullptr) recorder_->SetClock(&engine.GetTime());
}

void AudioSystem::Advance(float deltaTime) {
  // The negated test also turns away a NaN deltaTime.
  if (!(deltaTime > 0.0f) || sources_.empty()) return;
  const double now = engine_.GetTime().Now();
  for (SoundSource* source : sources_) source->AdvanceVoices(deltaTime, now);
}

void AudioSystem::SetMasterVolume(float volume) {
  const float clamped = ClampVolume(volume);
  if (clamped == masterVolume_) return;
  masterVolume_ = clamped;
  backend_->SetMasterVolume(masterVolume_);
}

void AudioSystem::Register(SoundSource& source) { sources_.push_back(&source); }

void AudioSystem::Unregister(SoundSource& source) {
  const auto found = std::find(sources_.begin(), sources_.end(), &source);
  if (found != sources_.end()) sources_.erase(found);
}

}  // namespace engine
