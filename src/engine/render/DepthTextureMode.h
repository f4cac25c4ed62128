#pragma once

#include <cstdint>
#include <span>

#include "engine/scene/FieldType.h"

namespace engine {

// Which extra screen textures a camera asks the renderer for; bit flags.
enum class DepthTextureMode : std::uint8_t {
  None = 0,
  Depth = 1 << 0,
  DepthNormals = 1 << 1,
  MotionVectors = 1 << 2,
};

constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
  return static_cast<DepthTextureMode>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr DepthTextureMode operator&(DepthTextureMode a, DepthTextureMode b) {
  return static_cast<DepthTextureMode>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr DepthTextureMode operator~(DepthTextureMode mode) {
  return static_cast<DepthTextureMode>(~static_cast<std::uint8_t>(mode) & 0x7u);
}
// Content names one mode; code combines them.
std::span<const Enumerator> EnumeratorsOf(DepthTextureMode);

// Whether every flag of `flags` is set in `modes`.
constexpr bool HasFlags(DepthTextureMode modes, DepthTextureMode flags) { return (modes & flags) == flags; }

}  // namespace engine
