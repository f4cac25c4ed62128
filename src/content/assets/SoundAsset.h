#pragma once

#include <memory>
#include <string>

#include "content/JsonNode.h"
#include "content/assets/AssetFolder.h"
#include "engine/audio/SoundClip.h"

namespace content {

// {"file": "sounds/hit.wav"} or {"synth": {"waveform": "Square", ...}};
// null after a problem.
std::shared_ptr<const engine::SoundClip> ReadSound(const std::string& name, const JsonNode& definition,
                                                   const AssetFolder& folder);

}  // namespace content
