#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// An upright rectangle in an element's own pixels.
struct PixelRect {
  Vector2 min;
  Vector2 max;

  constexpr Vector2 Size() const { return max - min; }
  constexpr Vector2 Center() const { return (min + max) * 0.5f; }
  constexpr bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
