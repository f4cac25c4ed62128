#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "render/OffscreenRenderer.h"

namespace render::testing {

// Whether this machine can draw at all; the reason when it cannot.
inline const std::string& NoDrawingReason() {
  static const std::string reason = [] {
    std::string problem;
    return OffscreenContext::Open(problem) ? std::string() : problem;
  }();
  return reason;
}

// Skips the test, saying why, only where no EGL device opens at all.
#define GLEANER_SKIP_WITHOUT_GL()                                                                \
  do {                                                                                           \
    if (!::render::testing::NoDrawingReason().empty()) {                                         \
      GTEST_SKIP() << "no EGL device could be opened: " << ::render::testing::NoDrawingReason(); \
    }                                                                                            \
  } while (false)

// An RGBA8 picture, the top row first.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  struct Rgb {
    int r, g, b;
  };
  Rgb At(int x, int y) const {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2]};
  }
};

}  // namespace render::testing
