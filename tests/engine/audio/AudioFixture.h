#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SoundSource.h"

namespace engine::testing {

// An engine whose sound goes to the recording backend.
class AudioTest : public EngineTest {
 protected:
  NullAudioBackend& Heard() { return *engine.GetAudio().Recorder(); }

  std::vector<AudioEvent> HeardOf(AudioEventKind kind) {
    std::vector<AudioEvent> found;
    for (const AudioEvent& event : Heard().Events()) {
      if (event.kind == kind) found.push_back(event);
    }
    return found;
  }

  // One field of each event of a kind, e.g. the volumes of the volume changes.
  std::vector<float> HeardValues(AudioEventKind kind, float AudioEvent::*field) {
    std::vector<float> values;
    for (const AudioEvent& event : HeardOf(kind)) values.push_back(event.*field);
    return values;
  }

  SoundSource& AddSource(const std::string& name = "Speaker") {
    return GetScene().CreateObject(name).AddComponent<SoundSource>();
  }

  // A source already playing a clip of `seconds`.
  SoundSource& StartSource(const std::string& clipName, float seconds, bool loop = false) {
    SoundSource& source = AddSource();
    source.clip = Clip(clipName, seconds);
    source.loop = loop;
    source.Play();
    return source;
  }

  static std::shared_ptr<const SoundClip> Clip(const std::string& name, float seconds) {
    return std::make_shared<const SoundClip>(name, seconds);
  }

  double Now() { return engine.GetTime().Now(); }
};

}  // namespace engine::testing
