#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderSettings.h"
#include "render/gl/ShaderProgram.h"

namespace render {

// An authored colour (sRGB) in linear light.
engine::Vector3 Linear(const engine::Color& color);

// The uniforms every scene shader of one frame shares: the camera, the
// stage's sun, ambient and fog, and the shadow map's placement.
struct FrameLighting {
  engine::Matrix4x4 viewProjection;
  engine::Vector3 cameraPosition;
  engine::Matrix4x4 shadowMatrix;
  bool shadows = false;
  float time = 0;

  void Apply(ShaderProgram& program, const engine::RenderSettings& settings) const;
};

// Texture units the scene's shaders sample.
namespace unit {
inline constexpr int kMain = 0;
inline constexpr int kShadow = 1;
}  // namespace unit

}  // namespace render
