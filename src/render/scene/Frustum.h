#pragma once

#include <array>

#include "engine/geometry/Shapes.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace render {

// The six planes of a view, from its view-projection matrix; each plane
// (a, b, c, d) keeps the points with a*x + b*y + c*z + d >= 0.
class Frustum {
 public:
  explicit Frustum(const engine::Matrix4x4& viewProjection);
  // False only when the box is wholly outside some plane.
  bool MayContain(const engine::Aabb& box) const;

 private:
  std::array<engine::Vector4, 6> planes_;
};

// The box around `box` once placed by `model`.
engine::Aabb Transformed(const engine::Aabb& box, const engine::Matrix4x4& model);

}  // namespace render
