#pragma once

#include "render/gl/GlFunctions.h"

namespace render {

// A unit square, corners (0, 0) to (1, 1) at input location 0 as a vec2,
// drawn as a strip of two triangles: what interface rectangles and other
// screen-space shapes are stretched from in their vertex shader.
class ScreenQuad {
 public:
  ScreenQuad();
  ~ScreenQuad();
  ScreenQuad(const ScreenQuad&) = delete;
  ScreenQuad& operator=(const ScreenQuad&) = delete;

  void Bind() const;
  // Feeds the corners to input `location` of the vertex array bound now,
  // for a caller that adds inputs of its own.
  void FeedCorners(GLuint location) const;
  void Draw() const;
  // `count` copies, for inputs the caller gives a divisor of 1.
  void DrawInstanced(int count) const;

 private:
  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
};

}  // namespace render
