#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// A 2D picture (an interface sprite or a texture). Content declares it; the
// renderer uploads it. Shared by everything that shows it.
struct Picture {
  std::string name;
  // The decoded image's size for a file picture.
  int width = 1;
  int height = 1;
  // A file next to the stage, or empty for a plain picture of one colour.
  std::string file;
  Color color = Color(1, 1, 1, 1);
  // RGBA8, width * height * 4 bytes, first row at the top, colour channels
  // sRGB-encoded as in the file; null for a picture of one colour, which is
  // drawn in `color`.
  std::shared_ptr<const std::vector<std::uint8_t>> pixels;
};

}  // namespace engine
