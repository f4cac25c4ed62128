#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/SoundClip.h"

namespace content {

// A sound read from a RIFF WAVE file: PCM, 8 or 16 bits, one or two
// channels, 8000 to 96000 Hz. Either the clip or the reason there is none.
struct WaveResult {
  std::shared_ptr<const engine::SoundClip> clip;
  std::string problem;
};

// The file's bytes are never trusted: every chunk is checked against what is
// left, so a cut or forged file gives a problem, not a crash.
WaveResult DecodeWave(std::span<const std::uint8_t> bytes, std::string name);
// Files above kLargestWaveFile bytes are refused before they are read.
WaveResult ReadWaveFile(const std::filesystem::path& file, std::string name);

inline constexpr std::uintmax_t kLargestWaveFile = 32u * 1024u * 1024u;

}  // namespace content
