/*
 * Matches shader names exactly, case included, with Standard as the fallback.
 */
#include "render/scene/SurfaceKind.h"

namespace render {

SurfaceKind SurfaceKindFor(std::string_view shaderName) {
  if (shaderName == "Grass") return SurfaceKind::Grass;
  if (shaderName == "Water") return SurfaceKind::Water;
  if (shaderName == "Unlit") return SurfaceKind::Unlit;
  return SurfaceKind::Standard;
}

bool IsKnownShaderName(std::string_view shaderName) {
  // Standard is compared by name because unknown names also map to it; Sky is known but has no
  // surface kind.
  return shaderName == "Standard" || shaderName == "Sky" || SurfaceKindFor(shaderName) != SurfaceKind::Standard;
}

}  // namespace render
