#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSettings.h"
#include "render/gl/ScreenQuad.h"
#include "render/gl/ShaderProgram.h"

namespace render {

// One particle as drawn: a camera-facing glowing dot.
struct ParticleInstance {
  std::array<float, 4> centreAndSize;
  std::array<float, 4> color;
};

// Where each living particle of an effect is, worked out from the effect's
// emission settings, its age and the number it was born as: the same frame
// always shows the same particles, and drawing changes nothing.
void AddParticles(const engine::ParticleEffect& effect, std::vector<ParticleInstance>& out);

// Every running effect's particles, in one draw, blended additively.
class ParticleRenderer {
 public:
  explicit ParticleRenderer(const ScreenQuad& quad);
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  struct View {
    engine::Matrix4x4 viewProjection;
    engine::Vector3 right;
    engine::Vector3 up;
  };
  // The draw calls made: 0 or 1.
  int Draw(ShaderProgram& program, engine::RenderSettings& settings, const View& view);

 private:
  GLuint vertexArray_ = 0;
  GLuint instanceBuffer_ = 0;
  std::vector<ParticleInstance> instances_;
};

}  // namespace render
