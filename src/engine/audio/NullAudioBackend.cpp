/*
 * Turns each backend call into an AudioEvent in a list and prints such events as one line of text.
 * The overrides go through Record, which fills in time, kind and voice, and then set the fields
 * their kind carries. Printing chooses fields by kind too, so a new kind needs a case in KindName
 * and, if it carries values, in the stream operator.
 */
#include "engine/audio/NullAudioBackend.h"

#include <ostream>

#include "engine/core/GameTime.h"

namespace engine {

namespace {

const char* KindName(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::Start: return "start";
    case AudioEventKind::Volume: return "volume";
    case AudioEventKind::Pitch: return "pitch";
    case AudioEventKind::Seek: return "seek";
    case AudioEventKind::Pause: return "pause";
    case AudioEventKind::Resume: return "resume";
    case AudioEventKind::Stop: return "stop";
    case AudioEventKind::End: return "end";
    case AudioEventKind::MasterVolume: return "master volume";
  }
  return "?";
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const AudioEvent& event) {
  out << event.time << ' ' << KindName(event.kind);
  // The master volume belongs to no voice, so its line has no number, e.g. "2 master volume 0.5".
  if (event.kind != AudioEventKind::MasterVolume) out << " #" << event.voice;
  switch (event.kind) {
    case AudioEventKind::Start:
      return out << ' ' << event.clip << " volume " << event.volume << " pitch " << event.pitch << " at "
                 << event.position << (event.loop ? " looping" : "");
    case AudioEventKind::Volume:
    case AudioEventKind::MasterVolume: return out << ' ' << event.volume;
    case AudioEventKind::Pitch: return out << ' ' << event.pitch;
    case AudioEventKind::Seek: return out << " to " << event.position;
    // Pause, Resume, Stop and End carry nothing beyond time, kind and voice.
    default: return out;
  }
}

// The returned reference points into events_, so it holds only until the next Record or Clear;
// callers fill it at once.
AudioEvent& NullAudioBackend::Record(AudioEventKind kind, VoiceId voice) {
  AudioEvent& event = events_.emplace_back();
  event.time = clock_ != nullptr ? clock_->Now() : 0.0;
  event.kind = kind;
  event.voice = voice;
  return event;
}

void NullAudioBackend::StartVoice(const VoiceStart& start) {
  AudioEvent& event = Record(AudioEventKind::Start, start.voice);
  // A null clip is recorded with an empty name.
  event.clip = start.clip != nullptr ? start.clip->Name() : std::string();
  event.volume = start.volume;
  event.pitch = start.pitch;
  event.position = start.position;
  event.loop = start.loop;
}

void NullAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  Record(AudioEventKind::Volume, voice).volume = volume;
}

void NullAudioBackend::SetVoicePitch(VoiceId voice, float pitch) { Record(AudioEventKind::Pitch, voice).pitch = pitch; }

void NullAudioBackend::SeekVoice(VoiceId voice, float position) {
  Record(AudioEventKind::Seek, voice).position = position;
}

void NullAudioBackend::PauseVoice(VoiceId voice) { Record(AudioEventKind::Pause, voice); }

void NullAudioBackend::ResumeVoice(VoiceId voice) { Record(AudioEventKind::Resume, voice); }

void NullAudioBackend::StopVoice(VoiceId voice) { Record(AudioEventKind::Stop, voice); }

// Replaces the inherited version, which would log a Stop, so a trace tells a voice that ran out
// from one that was stopped.
void NullAudioBackend::EndVoice(VoiceId voice) { Record(AudioEventKind::End, voice); }

void NullAudioBackend::SetMasterVolume(float volume) { Record(AudioEventKind::MasterVolume, 0).volume = volume; }

}  // namespace engine
