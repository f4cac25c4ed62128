#pragma once

#include <cmath>

#include "engine/geometry/Shapes.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// One NaN or infinity in a body's state spreads to everything it touches;
// these keep such values out.
inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// A shape scaled or placed beyond what floats carry has bounds that are not:
// infinite, or NaN where an infinite extent met a zero.
inline bool IsFinite(const Aabb& bounds) { return IsFinite(bounds.min) && IsFinite(bounds.max); }

// Every comparison with NaN is false, so bounds holding one overlap nothing.
inline bool HasNaN(const Aabb& bounds) {
  const float parts[] = {bounds.min.x, bounds.min.y, bounds.min.z, bounds.max.x, bounds.max.y, bounds.max.z};
  for (const float part : parts) {
    if (std::isnan(part)) return true;
  }
  return false;
}

}  // namespace engine
