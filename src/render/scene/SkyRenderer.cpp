/*
 * Fills the view with the sky by drawing one triangle that has no vertex data, passing the view's
 * axes and the material's settings as uniforms. The depth test is off while it draws, so it covers
 * what is already in the target and has to come before the scene's surfaces. Afterwards the depth
 * test and depth writes are switched on, whatever they were before.
 */
#include "render/scene/SkyRenderer.h"

#include "render/scene/FrameLighting.h"

namespace render {

namespace {

// The gradient when the material gives none, in linear light, before the
// tint: a clear day that the tint colours.
constexpr engine::Color kTop{0.35f, 0.55f, 0.95f, 1};
constexpr engine::Color kHorizon{0.85f, 0.9f, 1.0f, 1};
constexpr engine::Color kGround{0.5f, 0.5f, 0.5f, 1};

engine::Vector3 GradientColor(const engine::Material& sky, std::string_view name, const engine::Color& otherwise) {
  const engine::Color* given = sky.Find<engine::Color>(name);
  // Only the material's own colour is converted; the fallback is already linear and a second
  // conversion would darken it.
  if (given != nullptr) return Linear(*given);
  return {otherwise.r, otherwise.g, otherwise.b};
}

}  // namespace

// An empty vertex array of its own keeps attributes enabled for other draws out of this one.
SkyRenderer::SkyRenderer() { gl().GenVertexArrays(1, &emptyVertexArray_); }

SkyRenderer::~SkyRenderer() { gl().DeleteVertexArrays(1, &emptyVertexArray_); }

void SkyRenderer::Draw(ShaderProgram& program, const engine::RenderSettings& settings, const View& view,
                       TextureCache& textures) const {
  const engine::Material* sky = settings.skyMaterial.get();
  if (sky == nullptr) return;
  program.Use();
  program.Set("uRayForward", view.forward);
  program.Set("uRayRight", view.right);
  program.Set("uRayUp", view.up);
  program.Set("uSunDirection", settings.sunDirection.Normalized());
  const engine::Color& sun = settings.sunColor;
  program.Set("uSunColor", engine::Vector3(sun.r, sun.g, sun.b) * settings.sunIntensity);
  program.Set("uRotation", sky->GetFloat("_Rotation"));
  const engine::Color tint = sky->GetColor("_Tint");
  program.Set("uTint", engine::Vector3(tint.r, tint.g, tint.b));
  // Looking for the value itself tells a missing exposure, which becomes 1, from an authored 0,
  // which stays 0.
  const float* exposure = sky->Find<float>("_Exposure");
  program.Set("uExposure", exposure != nullptr ? *exposure : 1.0f);
  program.Set("uTopColor", GradientColor(*sky, "_TopColor", kTop));
  program.Set("uHorizonColor", GradientColor(*sky, "_HorizonColor", kHorizon));
  program.Set("uGroundColor", GradientColor(*sky, "_GroundColor", kGround));
  const engine::TextureSlot picture = sky->GetTexture("_MainTex");
  program.Set("uHasTexture", picture.picture ? 1.0f : 0.0f);
  program.Set("uMainTex", unit::kMain);
  // The unit is bound through the cache with or without a picture; uHasTexture tells the shader
  // which case it has.
  textures.For(picture.picture, TextureEncoding::Linear).Bind(unit::kMain);
  const GlFunctions& g = gl();
  g.Disable(GL_DEPTH_TEST);
  g.DepthMask(GL_FALSE);
  g.BindVertexArray(emptyVertexArray_);
  g.DrawArrays(GL_TRIANGLES, 0, 3);
  g.DepthMask(GL_TRUE);
  g.Enable(GL_DEPTH_TEST);
}

}  // namespace render
