/*
 * Keeps a depth texture with its framebuffer, and the orthographic view from the sun that fills
 * it. For one frame, Fit comes first, since both matrices derive from what it stores. BeginDrawing
 * then readies the target for the casters, and Bind with ShadowMatrix lets the surface shaders
 * look the result up.
 */
#include "render/scene/ShadowMap.h"

#include <cmath>

namespace render {

namespace {

// How far behind the ball the sun's view starts, so tall casters outside it
// still throw their shadows in.
constexpr float kCasterReach = 40;

}  // namespace

ShadowMap::ShadowMap() {
  const GlFunctions& g = gl();
  g.GenTextures(1, &texture_);
  g.BindTexture(GL_TEXTURE_2D, texture_);
  g.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the result of a comparison, not a depth: 1 where the point is no farther than
  // the stored caster. Linear filtering can then blend neighbouring results into softer edges.
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  g.GenFramebuffers(1, &framebuffer_);
  g.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  g.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  g.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
  gl().DeleteFramebuffers(1, &framebuffer_);
  gl().DeleteTextures(1, &texture_);
}

void ShadowMap::Fit(const engine::Vector3& sunDirection, const engine::Vector3& centre, float radius) {
  const engine::Vector3 forward = sunDirection.Normalized();
  // A helper parallel to the sun would give a zero cross product, so a nearly vertical sun uses
  // another axis.
  const engine::Vector3 helper = std::abs(forward.y) > 0.99f ? engine::Vector3::Forward() : engine::Vector3::Up();
  const engine::Vector3 right = engine::Vector3::Cross(helper, forward).Normalized();
  const engine::Vector3 up = engine::Vector3::Cross(forward, right);
  // Snapping the centre across the light's view to texels keeps shadow
  // edges from crawling as the camera follows the player.
  const float texel = 2 * radius / kSize;
  // With a radius of 32 a texel is 64 / 2048 = 0.03125, so a centre 1.04 across, 33.28 texels,
  // snaps to 33 texels, 1.03125.
  const float across = std::floor(engine::Vector3::Dot(centre, right) / texel) * texel;
  const float upward = std::floor(engine::Vector3::Dot(centre, up) / texel) * texel;
  const float along = engine::Vector3::Dot(centre, forward);
  const float nearest = along - radius - kCasterReach;
  // The range runs from `nearest` to along + radius, the far side of the ball.
  const float depth = 2 * radius + kCasterReach;
  engine::Matrix4x4& m = viewProjection_;
  m = engine::Matrix4x4::Identity();
  const engine::Vector3 axes[] = {right / radius, up / radius, forward * (2 / depth)};
  // Along the sun, `nearest` maps to -1 and nearest + depth to 1. The last row stays the
  // identity's, so w is 1 and nothing shrinks with distance.
  const float offsets[] = {-across / radius, -upward / radius, -nearest * (2 / depth) - 1};
  for (int row = 0; row < 3; ++row) {
    m.At(row, 0) = axes[row].x;
    m.At(row, 1) = axes[row].y;
    m.At(row, 2) = axes[row].z;
    m.At(row, 3) = offsets[row];
  }
}

engine::Matrix4x4 ShadowMap::ShadowMatrix() const {
  // Halves and shifts clip space, so -1 becomes 0 and 1 stays 1.
  engine::Matrix4x4 toUv = engine::Matrix4x4::Identity();
  for (int row = 0; row < 3; ++row) {
    toUv.At(row, row) = 0.5f;
    toUv.At(row, 3) = 0.5f;
  }
  return toUv * viewProjection_;
}

void ShadowMap::BeginDrawing() const {
  const GlFunctions& g = gl();
  g.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  g.Viewport(0, 0, kSize, kSize);
  // Depth clears obey the depth mask, so writes must be on before the clear. The cleared value is
  // the farthest depth, which leaves texels without a caster lit. The framebuffer and viewport
  // stay set for the caller to change back.
  g.DepthMask(GL_TRUE);
  g.ClearDepthf(1);
  g.Clear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::Bind(int unit) const {
  gl().ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  gl().BindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace render
