#pragma once

#include <array>

#include "engine/geometry/Shapes.h"
#include "engine/math/Vector3.h"

namespace engine {

// The inverse inertia of a solid shape of the mass about its own centre,
// applied to a vector given in the shape's frame: turns an angular impulse
// into a change of angular velocity.
Vector3 ApplyInverseInertia(const Shape& shape, float mass, const Vector3& vector);
// The same as a matrix: column i is what the x, y or z axis turns into.
std::array<Vector3, 3> InverseInertiaColumns(const Shape& shape, float mass);

}  // namespace engine
