#pragma once

#include <memory>
#include <optional>

#include "content/JsonNode.h"
#include "content/assets/AssetLibrary.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace engine {
class Engine;
}

namespace content {

// Stage-wide values: physics and the look of the world. A stage that says
// nothing gets the engine's own values, so one stage's settings never leak
// into the next.
struct StageSettings {
  engine::Vector3 gravity{0.0f, -9.81f, 0.0f};
  // Height of the solid ground; none when the stage has no ground.
  std::optional<float> ground = 0.0f;

  std::shared_ptr<engine::Material> sky;  // none: the renderer's plain background
  engine::Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
  engine::Vector3 sunDirection = engine::Quaternion::Euler(50, -30, 0) * engine::Vector3::Forward();
  engine::Color sunColor{1.0f, 0.96f, 0.84f, 1.0f};
  float sunIntensity = 1;

  bool fog = false;
  engine::FogMode fogMode = engine::FogMode::Linear;
  engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogStart = 0;
  float fogEnd = 300;
  float fogDensity = 0.01f;
};

StageSettings ReadStageSettings(const JsonNode& settings, const AssetLibrary& assets);
// Only for a stage without errors, before its objects are made.
void ApplyStageSettings(const StageSettings& settings, engine::Engine& engine);

}  // namespace content
