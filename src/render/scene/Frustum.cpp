/*
 * Cuts a view-projection matrix into clip planes for testing boxes, and grows a rotated box into
 * an axis-aligned one that still encloses it.
 */
#include "render/scene/Frustum.h"

#include <cmath>

namespace render {

Frustum::Frustum(const engine::Matrix4x4& m) {
  const auto row = [&m](int i) { return engine::Vector4(m.At(i, 0), m.At(i, 1), m.At(i, 2), m.At(i, 3)); };
  const engine::Vector4 x = row(0);
  const engine::Vector4 y = row(1);
  const engine::Vector4 z = row(2);
  const engine::Vector4 w = row(3);
  // In clip space a visible point has -w <= x, y, z <= w, so each bound is the w row plus or minus
  // another row. The planes stay unnormalised because only the sign is tested.
  planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
}

bool Frustum::MayContain(const engine::Aabb& box) const {
  for (const engine::Vector4& plane : planes_) {
    // The corner furthest along the plane's normal.
    const float x = plane.x >= 0 ? box.max.x : box.min.x;
    const float y = plane.y >= 0 ? box.max.y : box.min.y;
    const float z = plane.z >= 0 ? box.max.z : box.min.z;
    if (plane.x * x + plane.y * y + plane.z * z + plane.w < 0) return false;
  }
  // A box near a corner of the view can pass all six planes and still be out of sight.
  return true;
}

engine::Aabb Transformed(const engine::Aabb& box, const engine::Matrix4x4& model) {
  const engine::Vector3 centre = model.MultiplyPoint3x4((box.min + box.max) * 0.5f);
  const engine::Vector3 half = (box.max - box.min) * 0.5f;
  engine::Vector3 reach;
  // A cube of half size 0.5 turned 45 degrees about y reaches 0.354 + 0.354 = 0.707 in x.
  for (int i = 0; i < 3; ++i) {
    const float r =
        std::abs(model.At(i, 0)) * half.x + std::abs(model.At(i, 1)) * half.y + std::abs(model.At(i, 2)) * half.z;
    (i == 0 ? reach.x : i == 1 ? reach.y : reach.z) = r;
  }
  return {centre - reach, centre + reach};
}

}  // namespace render
