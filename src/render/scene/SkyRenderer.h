#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/RenderSettings.h"
#include "render/gl/ShaderProgram.h"
#include "render/gl/Texture.h"

namespace render {

// The stage's sky material behind everything: a gradient, or the
// material's picture wrapped round, turned by its "_Rotation".
class SkyRenderer {
 public:
  SkyRenderer();
  ~SkyRenderer();
  SkyRenderer(const SkyRenderer&) = delete;
  SkyRenderer& operator=(const SkyRenderer&) = delete;

  // The view's axes, its sides scaled to the view's extent at depth 1.
  struct View {
    engine::Vector3 forward;
    engine::Vector3 right;
    engine::Vector3 up;
  };

  // Nothing when the stage has no sky material. Leaves depth untouched.
  void Draw(ShaderProgram& program, const engine::RenderSettings& settings, const View& view,
            TextureCache& textures) const;

 private:
  GLuint emptyVertexArray_ = 0;  // the triangle's corners come from gl_VertexID
};

}  // namespace render
