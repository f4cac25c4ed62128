#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Scaled by the largest of the object's scale factors, so it stays round.
class SphereCollider : public ComponentOf<SphereCollider, Collider> {
 public:
  static void Describe(ComponentTypeBuilder<SphereCollider>& type) {
    DescribeColliderFields(type.Name("SphereCollider"))
        .Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius)
        .AtLeast(0);
  }

  float Radius() const { return radius_; }
  void SetRadius(float radius);

  Shape ShapeAt(const ColliderPlacement& placement) const override;
  bool IsRoundAboutUp() const override { return Center().x == 0 && Center().z == 0; }

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
