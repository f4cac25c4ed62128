/*
 * Supplies the names and integer values of the depth texture modes.
 */
#include "engine/render/DepthTextureMode.h"

namespace engine {

namespace {

constexpr Enumerator kDepthTextureModes[] = {
    {"None", static_cast<int>(DepthTextureMode::None)},
    {"Depth", static_cast<int>(DepthTextureMode::Depth)},
    {"DepthNormals", static_cast<int>(DepthTextureMode::DepthNormals)},
    {"MotionVectors", static_cast<int>(DepthTextureMode::MotionVectors)},
};

}  // namespace

// The argument only selects the overload; the span views a static array, so it stays valid.
std::span<const Enumerator> EnumeratorsOf(DepthTextureMode) { return kDepthTextureModes; }

}  // namespace engine
