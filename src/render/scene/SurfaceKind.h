#pragma once

#include <string_view>

namespace render {

// The shaders a mesh renderer's material can name. Any other name, and a
// renderer with no material, draws as Standard.
enum class SurfaceKind { Standard, Grass, Water, Unlit };

SurfaceKind SurfaceKindFor(std::string_view shaderName);
bool IsKnownShaderName(std::string_view shaderName);

}  // namespace render
