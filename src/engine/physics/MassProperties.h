#pragma once

#include "engine/geometry/Shapes.h"
#include "engine/math/Vector3.h"

namespace engine {

// The inverse inertia of a solid shape of the mass about its own centre,
// applied to a vector given in the shape's frame: turns an angular impulse
// into a change of angular velocity.
Vector3 ApplyInverseInertia(const Shape& shape, float mass, const Vector3& vector);

}  // namespace engine
