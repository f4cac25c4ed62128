#pragma once

#include "content/JsonNode.h"
#include "content/assets/AssetLibrary.h"

namespace engine {
class Engine;
}

namespace content {

// Stage-wide values: physics and the look of the world.
struct StageSettings {
  // Filled in by the reader; see StageSettings.cpp.
};

StageSettings ReadStageSettings(const JsonNode& settings, const AssetLibrary& assets);
// Only for a stage without errors, before its objects are made.
void ApplyStageSettings(const StageSettings& settings, engine::Engine& engine);

}  // namespace content
