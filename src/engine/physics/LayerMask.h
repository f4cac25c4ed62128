#pragma once

#include <cstdint>

namespace engine {

// Bit n stands for layer n (0..31).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << layer; }

// Layers outside 0..31 are in no mask.
constexpr bool InMask(LayerMask mask, int layer) { return layer >= 0 && layer < 32 && (mask & LayerBit(layer)) != 0; }

}  // namespace engine
