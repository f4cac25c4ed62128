#pragma once

#include <memory>

#include "engine/Engine.h"
#include "render/gl/ScreenQuad.h"
#include "render/gl/Texture.h"

namespace render {

// What the interface is drawn with, each frame, over the finished scene:
// the framebuffer is bound with the viewport over all of it, depth testing
// off, and straight alpha blending on.
struct InterfaceFrame {
  engine::Engine& engine;
  int width;  // the viewport, in pixels
  int height;
  TextureCache& textures;  // a picture's texture, uploaded on first use
  const ScreenQuad& quad;
};

// Draws every screen canvas and world canvas, in order, on top of the scene.
class InterfaceRenderer {
 public:
  InterfaceRenderer();
  ~InterfaceRenderer();
  InterfaceRenderer(const InterfaceRenderer&) = delete;
  InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

  // The number of draw calls it took.
  int Draw(const InterfaceFrame& frame);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace render
