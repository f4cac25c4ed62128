#pragma once

#include <memory>

#include "engine/Engine.h"

namespace render {

// What the interface is drawn with, each frame, over the finished scene:
// the framebuffer is bound with the viewport over all of it, the scene's
// depth tested (less or equal) but not written, and straight alpha blending
// on. So solid things in front hide a world canvas, a canvas's elements
// cover each other in drawing order, and a screen canvas, at the near
// plane, covers everything.
struct InterfaceFrame {
  engine::Engine& engine;
  int width;  // the viewport, in pixels
  int height;
};

// Draws every world canvas into the scene, then every screen canvas on top.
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
