#pragma once

#include <string>

#include "engine/math/Color.h"

namespace engine {

// A 2D picture (an interface sprite or a texture). Content declares it; the
// renderer uploads it. Shared by everything that shows it.
struct Picture {
  std::string name;
  int width = 1;
  int height = 1;
  // A file next to the stage, or empty for a plain picture of one colour.
  std::string file;
  Color color = Color(1, 1, 1, 1);
};

}  // namespace engine
