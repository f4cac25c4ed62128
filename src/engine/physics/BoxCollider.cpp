#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  ShapeChanged();
}

Shape BoxCollider::WorldShape() const {
  const Transform& transform = GetTransform();
  const Vector3 size = Vector3::Scale(size_, transform.LossyScale());
  const Vector3 half(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f);
  return Box{transform.TransformPoint(Center()), transform.Rotation().Normalized(), half};
}

}  // namespace engine
