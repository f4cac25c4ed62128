/*
 * Reads a sound either from a WAVE file or from a description of a synthesized tone. ReadSound
 * insists on exactly one of the two and passes the matching member on. ReadSoundFile resolves the
 * path and decodes the file, while ReadSynth fills a SynthDefinition and has the engine render it.
 * Both give a finished clip under the asset's name.
 */
#include "content/assets/SoundAsset.h"

#include <limits>

#include "content/assets/AssetValues.h"
#include "content/assets/PictureAsset.h"
#include "content/assets/WaveFile.h"
#include "engine/audio/SoundSynthesis.h"

namespace content {

using namespace values;

namespace {

constexpr float kHighestFrequency = 20000.0f;

std::shared_ptr<const engine::SoundClip> ReadSynth(const std::string& name, const JsonNode& synth) {
  if (!synth.ExpectObject(
          {"waveform", "frequency", "endFrequency", "duration", "attack", "decay", "volume", "sampleRate", "seed"})) {
    return nullptr;
  }
  // The definition's own initial values serve as the fallbacks below, so a member left out keeps
  // the engine's default.
  engine::SynthDefinition definition;
  definition.name = name;
  definition.waveform = ChoiceOr<engine::Waveform>(synth, "waveform", "waveform", definition.waveform,
                                                   {{"Sine", engine::Waveform::Sine},
                                                    {"Square", engine::Waveform::Square},
                                                    {"Triangle", engine::Waveform::Triangle},
                                                    {"Saw", engine::Waveform::Saw},
                                                    {"Noise", engine::Waveform::Noise}});
  definition.frequency = FloatInRangeOr(synth, "frequency", definition.frequency, 1.0f, kHighestFrequency);
  definition.endFrequency = FloatInRangeOr(synth, "endFrequency", definition.endFrequency, 0.0f, kHighestFrequency);
  // The lower limit keeps a clip from having no length: 0.001 seconds at the lowest rate, 8000 Hz,
  // still spans 8 samples.
  definition.duration = FloatInRangeOr(synth, "duration", definition.duration, 0.001f, engine::kMaxSynthSeconds);
  definition.attack = FloatInRangeOr(synth, "attack", definition.attack, 0.0f, engine::kMaxSynthSeconds);
  definition.decay = FloatInRangeOr(synth, "decay", definition.decay, 0.0f, engine::kMaxSynthSeconds);
  definition.volume = FloatInRangeOr(synth, "volume", definition.volume, 0.0f, 1.0f);
  definition.sampleRate = IntInRangeOr(synth, "sampleRate", definition.sampleRate, 8000, 96000);
  // Read as an int and never negative, so the cast to the unsigned seed keeps the value. The
  // fallback is written here as 1 instead of being taken from the definition.
  definition.seed = static_cast<std::uint64_t>(IntInRangeOr(synth, "seed", 1, 0, std::numeric_limits<int>::max()));
  return engine::SynthesizeClip(definition);
}

std::shared_ptr<const engine::SoundClip> ReadSoundFile(const std::string& name, const JsonNode& file,
                                                       const AssetFolder& folder) {
  const std::optional<AssetFile> path = ReadAssetFile(file, folder);
  if (!path) return nullptr;
  WaveResult wave = ReadWaveFile(path->where, name);
  // The message quotes the path as written in the definition, not the resolved one. The clip
  // returned next is then null.
  if (!wave.clip) file.Error("the sound \"" + path->path + "\" cannot be used: " + wave.problem);
  return wave.clip;
}

}  // namespace

std::shared_ptr<const engine::SoundClip> ReadSound(const std::string& name, const JsonNode& definition,
                                                   const AssetFolder& folder) {
  if (!definition.ExpectObject({"file", "synth"})) return nullptr;
  const bool hasFile = definition.Has("file");
  // True when both members are there and when both are missing. Neither case tells which sound is
  // meant, so no clip is made.
  if (hasFile == definition.Has("synth")) {
    definition.Error("a sound needs either a \"file\" or a \"synth\", not " +
                     std::string(hasFile ? "both" : "neither"));
    return nullptr;
  }
  return hasFile ? ReadSoundFile(name, definition.Child("file"), folder) : ReadSynth(name, definition.Child("synth"));
}

}  // namespace content
