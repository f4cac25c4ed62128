#pragma once

#include <span>

#include "engine/physics/Collider.h"

namespace engine {

// The local axis a capsule runs along.
enum class CapsuleAxis { X, Y, Z };
std::span<const Enumerator> EnumeratorsOf(CapsuleAxis);

// A capsule along one local axis. The height runs end to end, caps
// included; a height below twice the radius gives a sphere.
class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
 public:
  static void Describe(ComponentTypeBuilder<CapsuleCollider>& type) {
    DescribeColliderFields(type.Name("CapsuleCollider"))
        .Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius)
        .AtLeast(0)
        .Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight)
        .AtLeast(0)
        .Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
  }

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  CapsuleAxis Direction() const { return direction_; }
  // A value outside the three axes is taken as y.
  void SetDirection(CapsuleAxis axis);

  Shape ShapeAt(const ColliderPlacement& placement) const override;
  bool IsRoundAboutUp() const override {
    return direction_ == CapsuleAxis::Y && Center().x == 0 && Center().z == 0;
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleAxis direction_ = CapsuleAxis::Y;
};

}  // namespace engine
