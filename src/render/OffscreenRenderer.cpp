/*
 * Draws engine frames with no window by chaining a GL context, a renderer and a framebuffer,
 * opened in that order because the later steps call GL through the context. A failure at any step
 * returns null and frees whatever was built before it. Both draw methods bind the target first,
 * since reading pixels back leaves framebuffer 0 bound.
 */
#include "render/OffscreenRenderer.h"

namespace render {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Open(int width, int height, std::string& problem) {
  std::unique_ptr<OffscreenRenderer> offscreen(new OffscreenRenderer());
  offscreen->context_ = OffscreenContext::Open(problem);
  if (!offscreen->context_) return nullptr;
  offscreen->renderer_ = FrameRenderer::Create(problem);
  if (!offscreen->renderer_) return nullptr;
  GLint largest = 0;
  gl().GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
  if (width > largest || height > largest) {
    problem = "the driver draws at most " + std::to_string(largest) + " pixels a side";
    return nullptr;
  }
  offscreen->target_ = std::make_unique<FrameTarget>(width, height);
  if (!offscreen->target_->IsComplete()) {
    problem = "the driver refused a " + std::to_string(width) + "x" + std::to_string(height) + " framebuffer";
    return nullptr;
  }
  return offscreen;
}

void OffscreenRenderer::DrawOnly(engine::Engine& engine) {
  target_->Bind();
  renderer_->Draw(engine, target_->Width(), target_->Height());
  // With no read-back to force completion, this wait is what makes the GPU finish before the
  // method returns.
  gl().Finish();
}

std::vector<std::uint8_t> OffscreenRenderer::Draw(engine::Engine& engine) {
  target_->Bind();
  renderer_->Draw(engine, target_->Width(), target_->Height());
  return target_->ReadPixels();
}

}  // namespace render
