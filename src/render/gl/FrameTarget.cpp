/*
 * Holds two framebuffers of one size: a multisampled one with colour and depth that frames are
 * drawn into, and a single-sampled one with colour alone. Reading back blits the first into the
 * second, because GL ES cannot read pixels straight from a multisampled framebuffer, and then
 * flips the rows. The GL names are made in the constructor and deleted in the destructor, so the
 * context must be current for both.
 */
#include "render/gl/FrameTarget.h"

#include <algorithm>
#include <cstring>

namespace render {

namespace {

constexpr GLint kWantedSamples = 4;

// Leaves the new buffer bound to GL_RENDERBUFFER; the caller attaches it and later deletes it.
GLuint Renderbuffer(GLsizei samples, GLenum format, int width, int height) {
  GLuint buffer = 0;
  gl().GenRenderbuffers(1, &buffer);
  gl().BindRenderbuffer(GL_RENDERBUFFER, buffer);
  gl().RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  return buffer;
}

// Tests whichever framebuffer is bound, so it has to run before the next one is bound.
bool Complete() { return gl().CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

}  // namespace

FrameTarget::FrameTarget(int width, int height) : width_(width), height_(height) {
  const GlFunctions& g = gl();
  GLint most = 0;
  g.GetIntegerv(GL_MAX_SAMPLES, &most);
  // A driver limit of 8 gives 4 samples here, and a limit of 2 gives 2.
  samples_ = std::min(most, kWantedSamples);
  g.GenFramebuffers(1, &drawFramebuffer_);
  g.BindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
  drawColor_ = Renderbuffer(samples_, GL_RGBA8, width, height);
  g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
  drawDepth_ = Renderbuffer(samples_, GL_DEPTH_COMPONENT24, width, height);
  g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drawDepth_);
  complete_ = Complete();
  g.GenFramebuffers(1, &resolveFramebuffer_);
  g.BindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
  // Zero samples makes an ordinary buffer, which a multisample blit can resolve into; the format
  // matches drawColor_ as that blit requires.
  resolveColor_ = Renderbuffer(0, GL_RGBA8, width, height);
  g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
  complete_ = complete_ && Complete();
  g.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

FrameTarget::~FrameTarget() {
  const GlFunctions& g = gl();
  g.DeleteFramebuffers(1, &drawFramebuffer_);
  g.DeleteFramebuffers(1, &resolveFramebuffer_);
  const GLuint buffers[] = {drawColor_, drawDepth_, resolveColor_};
  g.DeleteRenderbuffers(3, buffers);
}

void FrameTarget::Bind() const {
  gl().BindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
  gl().Viewport(0, 0, width_, height_);
}

std::vector<std::uint8_t> FrameTarget::ReadPixels() const {
  const GlFunctions& g = gl();
  g.BindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
  g.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
  g.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  g.BindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
  // Widening before multiplying keeps the byte count out of int: 30000 by 30000 pixels take
  // 3,600,000,000 bytes.
  const auto row = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height_));
  // Rows must be exactly width * 4 bytes apart; an alignment of 8 would pad odd widths.
  g.PixelStorei(GL_PACK_ALIGNMENT, 1);
  g.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<std::uint8_t> topDown(bottomUp.size());
  for (int y = 0; y < height_; ++y) {
    // GL returns the bottom row first, so with a height of 3, output row 0 comes from row 2.
    std::memcpy(topDown.data() + static_cast<std::size_t>(y) * row,
                bottomUp.data() + static_cast<std::size_t>(height_ - 1 - y) * row, row);
  }
  g.BindFramebuffer(GL_FRAMEBUFFER, 0);
  return topDown;
}

}  // namespace render
