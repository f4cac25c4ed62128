/*
 * Turns the running effects into one buffer of instances and draws them as camera-facing quads
 * with a single instanced call. Positions, sizes and fades are computed afresh on each draw from
 * an effect's settings and ages, with randomness hashed from its rank and a particle's serial, so
 * no per-particle state is kept here. The constructor fixes the vertex layout once; Draw then only
 * refills the buffer. It expects depth writes on and blending off, and leaves them so.
 */
#include "render/scene/ParticleRenderer.h"

#include <cmath>
#include <cstddef>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace render {

namespace {

// A well-mixed 64-bit number from any other.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// Three numbers in [0, 1) for one particle.
std::array<float, 3> Scatter(std::uint64_t effect, std::uint64_t serial) {
  // The effect is mixed before the serial is folded in: with a plain xor, effect 1 with serial 2
  // and effect 2 with serial 1 would scatter alike.
  const std::uint64_t bits = Mix(Mix(effect) ^ serial);
  // Three separate 21-bit fields. 2097152 is 2^21, and a float holds 21 bits exactly, so the
  // largest result stays below 1.
  const auto part = [bits](int shift) { return static_cast<float>((bits >> shift) & 0x1fffff) / 2097152.0f; };
  return {part(0), part(21), part(42)};
}

// A direction spread evenly over the sphere, from two numbers in [0, 1).
engine::Vector3 Direction(float u, float v) {
  // Equal slices of a sphere's height have equal area, so an even z gives an even spread: u = 0 is
  // the top pole and u = 0.5 the equator.
  const float z = 1 - 2 * u;
  const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
  const float turn = 6.2831853f * v;
  return {ring * std::cos(turn), z, ring * std::sin(turn)};
}

}  // namespace

void AddParticles(const engine::ParticleEffect& effect, std::vector<ParticleInstance>& out) {
  const engine::Vector3 origin = effect.GetTransform().Position();
  const std::deque<float>& ages = effect.Ages();
  // With 10 born and 3 ages left, the serials are 7, 8 and 9. Counting from births rather than
  // from the index keeps a particle's scatter the same when older ones drop off the front.
  const std::uint64_t firstSerial = effect.BornCount() - ages.size();
  const float lifetime = effect.startLifetime > 0 ? effect.startLifetime : 1.0f;
  const engine::Color& color = effect.startColor;
  for (std::size_t i = 0; i < ages.size(); ++i) {
    const float age = ages[i];
    const std::array<float, 3> random = Scatter(effect.CreationRank(), firstSerial + i);
    const engine::Vector3 direction = Direction(random[0], random[1]);
    // The cube root fills the ball evenly by volume instead of crowding the centre: 0.125 lands at
    // half the radius.
    const float start = effect.shapeRadius * std::cbrt(random[2]);
    engine::Vector3 at = origin + direction * (start + effect.startSpeed * age);
    at.y -= 0.5f * effect.gravity * age * age;
    const float left = std::clamp(1 - age / lifetime, 0.0f, 1.0f);
    const float size = effect.startSize * (0.35f + 0.65f * std::sqrt(left));
    // Alpha holds until the last third of life, then falls to zero: with 0.2 of life left it is
    // 0.6 of the start colour's.
    out.push_back({{at.x, at.y, at.z, size}, {color.r, color.g, color.b, color.a * std::min(1.0f, left * 3)}});
  }
}

ParticleRenderer::ParticleRenderer(const ScreenQuad& quad) {
  const GlFunctions& g = gl();
  g.GenVertexArrays(1, &vertexArray_);
  g.BindVertexArray(vertexArray_);
  quad.FeedCorners(0);
  g.GenBuffers(1, &instanceBuffer_);
  g.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(ParticleInstance));
  for (GLuint location = 1; location <= 2; ++location) {
    g.EnableVertexAttribArray(location);
    // A divisor of 1 steps these attributes once per instance, so the four corners of a quad share
    // one centre, size and colour.
    g.VertexAttribDivisor(location, 1);
  }
  // Each pointer call records the buffer bound at that moment, so instanceBuffer_ must already be
  // bound here.
  g.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(ParticleInstance, centreAndSize)));
  g.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(ParticleInstance, color)));
  g.BindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() {
  gl().DeleteVertexArrays(1, &vertexArray_);
  gl().DeleteBuffers(1, &instanceBuffer_);
}

int ParticleRenderer::Draw(ShaderProgram& program, engine::RenderSettings& settings, const View& view) {
  instances_.clear();
  for (const engine::ParticleEffect* effect : settings.ParticleEffects().Members()) AddParticles(*effect, instances_);
  if (instances_.empty()) return 0;
  const GlFunctions& g = gl();
  g.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  g.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(ParticleInstance)),
               instances_.data(), GL_STREAM_DRAW);
  program.Use();
  program.Set("uViewProjection", view.viewProjection);
  program.Set("uCameraRight", view.right);
  program.Set("uCameraUp", view.up);
  g.Enable(GL_BLEND);
  // Colour is added at full strength because the fragment shader has already multiplied it by
  // alpha; the target's own alpha is kept.
  g.BlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  g.DepthMask(GL_FALSE);
  g.BindVertexArray(vertexArray_);
  g.DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances_.size()));
  g.DepthMask(GL_TRUE);
  g.Disable(GL_BLEND);
  return 1;
}

}  // namespace render
