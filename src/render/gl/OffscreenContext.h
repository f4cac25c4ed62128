#pragma once

#include <memory>
#include <string>

namespace render {

// A GL ES 3.0 context with no window, current on the calling thread while it
// lives, for drawing into framebuffers of our own: on a machine with no
// display or GPU it runs on the software rasteriser. Desktop only; EGL is
// loaded when the first context opens, so a program that never draws never
// needs it.
class OffscreenContext {
 public:
  // Null, with the reason in `problem`, when no context could be opened.
  static std::unique_ptr<OffscreenContext> Open(std::string& problem);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  // The driver's name for what draws, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
  const std::string& RendererName() const { return rendererName_; }

  struct Handles;

 private:
  explicit OffscreenContext(std::unique_ptr<Handles> handles);

  std::unique_ptr<Handles> handles_;
  std::string rendererName_;
};

}  // namespace render
