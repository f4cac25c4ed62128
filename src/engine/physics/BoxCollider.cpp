/*
 * Builds a world-space Box from the stored edge lengths and a placement, and calls ShapeChanged
 * after each size edit.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  ShapeChanged();
}

Shape BoxCollider::ShapeAt(const ColliderPlacement& placement) const {
  const Vector3 size = Vector3::Scale(size_, placement.scale);
  // Absolute values keep a mirroring scale from giving negative extents: size 2 at scale -3 gives
  // 3.
  const Vector3 half(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f);
  return Box{placement.center, placement.rotation, half};
}

}  // namespace engine
