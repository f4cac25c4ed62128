#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "render/FrameRenderer.h"
#include "render/gl/FrameTarget.h"
#include "render/gl/OffscreenContext.h"

namespace render {

// Frames of a given size drawn with no window: a context, the renderer and
// a framebuffer to draw into, for pictures, tests and benchmarks.
class OffscreenRenderer {
 public:
  // The largest picture side drawn; drivers offer at least this much.
  static constexpr int kLargestSide = 8192;

  // Null, with the reason, when no context opens, a shader does not build
  // or the driver refuses a framebuffer of that size.
  static std::unique_ptr<OffscreenRenderer> Open(int width, int height, std::string& problem);

  // The engine's frame as it stands, as RGBA8 rows, the top row first.
  std::vector<std::uint8_t> Draw(engine::Engine& engine);
  // Draws without reading back, waiting for the drawing to finish.
  void DrawOnly(engine::Engine& engine);
  const FrameStats& LastStats() const { return renderer_->LastStats(); }
  FrameRenderer& Renderer() { return *renderer_; }
  int Width() const { return target_->Width(); }
  int Height() const { return target_->Height(); }
  int Samples() const { return target_->Samples(); }
  const std::string& DeviceName() const { return context_->RendererName(); }

 private:
  OffscreenRenderer() = default;

  // Declared in the order they need one another: the context outlives all.
  std::unique_ptr<OffscreenContext> context_;
  std::unique_ptr<FrameRenderer> renderer_;
  std::unique_ptr<FrameTarget> target_;
};

}  // namespace render
