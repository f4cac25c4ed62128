#pragma once

#include <cstdint>
#include <vector>

#include "render/gl/GlFunctions.h"

namespace render {

// An offscreen framebuffer to draw a frame into, multisampled where the
// context allows (up to 4x), and read back as RGBA8.
class FrameTarget {
 public:
  FrameTarget(int width, int height);
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Samples() const { return samples_; }
  // False when the driver refused the buffers.
  bool IsComplete() const { return complete_; }

  // Binds the framebuffer to draw into, with the viewport over all of it.
  void Bind() const;
  // The frame as RGBA8 rows, the top row first.
  std::vector<std::uint8_t> ReadPixels() const;

 private:
  int width_;
  int height_;
  int samples_ = 0;
  bool complete_ = false;
  GLuint drawFramebuffer_ = 0;
  GLuint drawColor_ = 0;
  GLuint drawDepth_ = 0;
  GLuint resolveFramebuffer_ = 0;
  GLuint resolveColor_ = 0;
};

}  // namespace render
