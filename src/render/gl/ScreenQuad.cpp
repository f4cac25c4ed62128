/*
 * Uploads four corners once and records in a vertex array how to read them, so drawing takes only
 * Bind and then Draw or DrawInstanced. The GL context must be current throughout, destruction
 * included.
 */
#include "render/gl/ScreenQuad.h"

namespace render {

ScreenQuad::ScreenQuad() {
  const GlFunctions& g = gl();
  // In strip order: vertices 0, 1, 2 make one triangle and 1, 2, 3 the other, sharing the diagonal
  // from (1, 0) to (0, 1).
  const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
  g.GenVertexArrays(1, &vertexArray_);
  g.BindVertexArray(vertexArray_);
  g.GenBuffers(1, &buffer_);
  g.BindBuffer(GL_ARRAY_BUFFER, buffer_);
  g.BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  FeedCorners(0);
  g.BindVertexArray(0);
}

void ScreenQuad::FeedCorners(GLuint location) const {
  // VertexAttribPointer captures whichever buffer is bound at the call, so this bind has to come
  // first.
  gl().BindBuffer(GL_ARRAY_BUFFER, buffer_);
  gl().EnableVertexAttribArray(location);
  gl().VertexAttribPointer(location, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
}

ScreenQuad::~ScreenQuad() {
  gl().DeleteVertexArrays(1, &vertexArray_);
  gl().DeleteBuffers(1, &buffer_);
}

void ScreenQuad::Bind() const { gl().BindVertexArray(vertexArray_); }

void ScreenQuad::Draw() const { gl().DrawArrays(GL_TRIANGLE_STRIP, 0, 4); }

void ScreenQuad::DrawInstanced(int count) const { gl().DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count); }

}  // namespace render
