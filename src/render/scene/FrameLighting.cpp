/*
 * Sends the values that a frame's shaders share, such as camera, sun, fog and shadow, to one
 * program. Apply writes to the program in use, so that program's Use must come first, and each
 * program needs its own call.
 */
#include "render/scene/FrameLighting.h"

#include <cmath>

#include "render/scene/ShadowMap.h"

namespace render {

namespace {

// The sRGB decoding curve, a straight line near black and a power above it: 0.5 becomes about
// 0.214.
float LinearChannel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// The stage's ambient light, brighter from the sky than from the ground;
// on average what the stage asks for.
constexpr float kSkyShare = 1.3f;
// The two shares must average 1 to keep the overall level: (1.3 + 0.7) / 2.
constexpr float kGroundShare = 0.7f;

engine::Vector3 Rgb(const engine::Color& c) { return {c.r, c.g, c.b}; }

// The shader must use the same numbers: 0 for no fog, 1 for linear, 2 for any other mode.
int FogModeNumber(const engine::RenderSettings& settings) {
  if (!settings.fog) return 0;
  return settings.fogMode == engine::FogMode::Linear ? 1 : 2;
}

}  // namespace

engine::Vector3 Linear(const engine::Color& color) {
  return {LinearChannel(color.r), LinearChannel(color.g), LinearChannel(color.b)};
}

void FrameLighting::Apply(ShaderProgram& program, const engine::RenderSettings& settings) const {
  program.Set("uViewProjection", viewProjection);
  program.Set("uCameraPosition", cameraPosition);
  program.Set("uSunDirection", settings.sunDirection.Normalized());
  program.Set("uSunColor", Rgb(settings.sunColor) * settings.sunIntensity);
  const engine::Vector3 ambient = Rgb(settings.ambientLight);
  program.Set("uAmbientSky", ambient * kSkyShare);
  program.Set("uAmbientGround", ambient * kGroundShare);
  program.Set("uFogMode", FogModeNumber(settings));
  program.Set("uFogColor", Linear(settings.fogColor));
  program.Set("uFogParams", engine::Vector3(settings.fogStart, settings.fogEnd, settings.fogDensity));
  program.Set("uShadowMatrix", shadowMatrix);
  program.Set("uShadowMap", unit::kShadow);
  // The size of one shadow map texel in texture coordinates, which run from 0 to 1 across the map.
  program.Set("uShadowTexel", engine::Vector2(1.0f / ShadowMap::kSize, 1.0f / ShadowMap::kSize));
  program.Set("uShadowOn", shadows ? 1.0f : 0.0f);
  program.Set("uTime", time);
  program.Set("uMainTex", unit::kMain);
}

}  // namespace render
