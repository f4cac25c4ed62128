/*
 * Reads a stage's physics and look from JSON into a StageSettings, and copies such a set into the
 * engine. Each reader starts from the defaults already in the struct and overwrites only what the
 * file gives. A bad value is reported through its node while reading goes on, so the returned
 * settings can be a mix of file values and defaults, fit to apply only when no error was recorded.
 */
#include "content/StageSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/assets/AssetValues.h"
#include "engine/Engine.h"
#include "engine/animation/AnimatorControllerValidation.h"

namespace content {

using namespace values;

namespace {

// Far beyond any world's pull; stronger would overflow the bodies' speeds.
constexpr float kStrongestGravity = 1000.0f;

void ReadGravity(const JsonNode& settings, StageSettings& read) {
  if (!settings.Has("gravity")) return;
  const auto gravity =
      ReadVector3Within(settings.Child("gravity"), "each part of the gravity", -kStrongestGravity, kStrongestGravity);
  if (gravity) read.gravity = *gravity;
}

// The direction scaled to its largest part first, so neither a tiny nor a
// huge vector loses its length to rounding; nothing for [0, 0, 0].
std::optional<engine::Vector3> Direction(const engine::Vector3& vector) {
  // For [0, 3, 4] the largest part is 4, the scaled vector is [0, 0.75, 1] with length 1.25, and
  // the result is [0, 0.6, 0.8]. Without the scaling, squaring a part such as 1e30 would overflow
  // a float, and squaring 1e-30 would give zero.
  const float largest = std::max({std::abs(vector.x), std::abs(vector.y), std::abs(vector.z)});
  if (largest == 0.0f) return std::nullopt;
  return (vector / largest).Normalized();
}

// Three cases: a missing key keeps the default height of 0, null removes the ground, and a number
// sets its height.
void ReadGround(const JsonNode& settings, StageSettings& read) {
  if (!settings.Has("ground")) return;
  const JsonNode ground = settings.Child("ground");
  if (ground.IsNull()) {
    read.ground.reset();
  } else if (const std::optional<float> height = ground.AsFloat()) {
    read.ground = *height;
  }
}

void ReadSky(const JsonNode& settings, const AssetLibrary& assets, StageSettings& read) {
  // Missing and null mean the same here: the pointer stays empty and no material is looked up.
  if (!settings.Has("sky") || settings.Child("sky").IsNull()) return;
  const JsonNode sky = settings.Child("sky");
  const std::optional<std::string> name = sky.AsString();
  if (!name) return;
  const auto found = assets.materials.find(*name);
  if (found == assets.materials.end()) {
    sky.Error("unknown material \"" + *name + "\"");
  } else {
    read.sky = found->second;
  }
}

void ReadLight(const JsonNode& settings, StageSettings& read) {
  if (!settings.Has("light")) return;
  const JsonNode light = settings.Child("light");
  if (!light.ExpectObject({"direction", "color", "intensity"})) return;
  if (light.Has("direction")) {
    const JsonNode node = light.Child("direction");
    if (const std::optional<engine::Vector3> vector = ReadVector3(node)) {
      const std::optional<engine::Vector3> direction = Direction(*vector);
      if (!direction) node.Error("the light's direction may not be [0, 0, 0]");
      // After the error for a zero vector the default direction stays, so the settings still hold
      // a usable one while the rest is read.
      read.sunDirection = direction.value_or(read.sunDirection);
    }
  }
  read.sunColor = ColorOr(light, "color", read.sunColor);
  read.sunIntensity = FloatInRangeOr(light, "intensity", read.sunIntensity, 0.0f, 100.0f);
}

void ReadFog(const JsonNode& settings, StageSettings& read) {
  if (!settings.Has("fog") || settings.Child("fog").IsNull()) return;
  const JsonNode fog = settings.Child("fog");
  if (!fog.ExpectObject({"mode", "color", "start", "end", "density"})) return;
  // Being present is what turns fog on: an empty object gives linear fog from 0 to 300, while null
  // or no key leaves it off.
  read.fog = true;
  read.fogMode =
      ChoiceOr<engine::FogMode>(fog, "mode", "fog mode", read.fogMode,
                                {{"Linear", engine::FogMode::Linear}, {"Exponential", engine::FogMode::Exponential}});
  read.fogColor = ColorOr(fog, "color", read.fogColor);
  read.fogStart = FloatInRangeOr(fog, "start", read.fogStart, 0.0f, std::numeric_limits<float>::max());
  read.fogEnd = PositiveOr(fog, "end", read.fogEnd);
  read.fogDensity = FloatInRangeOr(fog, "density", read.fogDensity, 0.0f, 1.0f);
  // Compares the final values, defaults included, so a start of 400 with no end given fails
  // against the default end of 300. The mode is not consulted, so exponential fog must pass too.
  if (read.fogEnd <= read.fogStart) {
    fog.Error("the fog must end beyond where it starts, got start " + engine::FormatNumber(read.fogStart) +
              " and end " + engine::FormatNumber(read.fogEnd));
  }
}

}  // namespace

StageSettings ReadStageSettings(const JsonNode& settings, const AssetLibrary& assets) {
  StageSettings read;
  if (!settings.ExpectObject({"gravity", "ground", "sky", "ambientLight", "light", "fog"})) return read;
  ReadGravity(settings, read);
  ReadGround(settings, read);
  ReadSky(settings, assets, read);
  read.ambientLight = ColorOr(settings, "ambientLight", read.ambientLight);
  ReadLight(settings, read);
  ReadFog(settings, read);
  return read;
}

// Assigns each value without condition, the fog ones even when fog is off, so whatever the engine
// held before is overwritten. A field added to StageSettings needs its own line here to take
// effect.
void ApplyStageSettings(const StageSettings& settings, engine::Engine& engine) {
  engine.GetPhysics().SetGravity(settings.gravity);
  engine.GetPhysics().SetGround(settings.ground);
  engine::RenderSettings& look = engine.GetRenderSettings();
  look.skyMaterial = settings.sky;
  look.ambientLight = settings.ambientLight;
  look.sunDirection = settings.sunDirection;
  look.sunColor = settings.sunColor;
  look.sunIntensity = settings.sunIntensity;
  look.fog = settings.fog;
  look.fogMode = settings.fogMode;
  look.fogColor = settings.fogColor;
  look.fogStart = settings.fogStart;
  look.fogEnd = settings.fogEnd;
  look.fogDensity = settings.fogDensity;
}

}  // namespace content
