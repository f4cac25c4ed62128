#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

// The shapes a stage is built from, centred at the origin with the sizes the
// colliders of the same names take; round shapes stand along y. Segment
// counts below the least that makes the shape are raised to it. The same
// arguments always give the same mesh, to the bit.

std::shared_ptr<const Mesh> BuildBoxMesh(const Vector3& size = Vector3::One());
// Flat in xz, facing up, split into a grid of quads.
std::shared_ptr<const Mesh> BuildPlaneMesh(const Vector2& size = Vector2(10, 10), int segmentsX = 10,
                                           int segmentsZ = 10);
// Latitude bands from pole to pole.
std::shared_ptr<const Mesh> BuildSphereMesh(float radius = 0.5f, int longitudeSegments = 24, int latitudeSegments = 16);
std::shared_ptr<const Mesh> BuildCylinderMesh(float radius = 0.5f, float height = 2, int segments = 24);
// The tip up at height / 2, the base down at -height / 2.
std::shared_ptr<const Mesh> BuildConeMesh(float radius = 0.5f, float height = 1, int segments = 24);
// The height is end to end, caps included; never less than the diameter.
std::shared_ptr<const Mesh> BuildCapsuleMesh(float radius = 0.5f, float height = 2, int segments = 24,
                                             int ringsPerCap = 8);

}  // namespace engine
