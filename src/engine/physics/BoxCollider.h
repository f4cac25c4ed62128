/*
 * A box-shaped collider that adds one property, its size, to the shared collider fields and builds
 * its shape on request.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
 public:
  static void Describe(ComponentTypeBuilder<BoxCollider>& type) {
    DescribeColliderFields(type.Name("BoxCollider")).Property("size", &BoxCollider::Size, &BoxCollider::SetSize);
  }

  // Full edge lengths in the object's local space.
  const Vector3& Size() const { return size_; }
  // Stored as given; a negative sign is dropped only in ShapeAt.
  void SetSize(const Vector3& size);

  Shape ShapeAt(const ColliderPlacement& placement) const override;

 private:
  Vector3 size_ = Vector3::One();
};

}  // namespace engine
