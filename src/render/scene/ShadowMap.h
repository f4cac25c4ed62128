#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "render/gl/GlFunctions.h"

namespace render {

// The sun's depth over the part of the world the camera sees up close, for
// surfaces to tell whether they are in shadow.
class ShadowMap {
 public:
  static constexpr int kSize = 2048;

  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Aims the sun's view at a ball of the world; snapped to whole texels so
  // edges stand still while the camera moves.
  void Fit(const engine::Vector3& sunDirection, const engine::Vector3& centre, float radius);
  const engine::Matrix4x4& ViewProjection() const { return viewProjection_; }
  // World to the map's uv and depth, 0..1.
  engine::Matrix4x4 ShadowMatrix() const;

  // Binds the map to draw depth into, cleared.
  void BeginDrawing() const;
  void Bind(int unit) const;

 private:
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  engine::Matrix4x4 viewProjection_ = engine::Matrix4x4::Identity();
};

}  // namespace render
