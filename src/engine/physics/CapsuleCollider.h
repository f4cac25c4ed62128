#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis. The height runs end to end, caps
// included; a height below twice the radius gives a sphere.
class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
 public:
  static void Describe(ComponentTypeBuilder<CapsuleCollider>& type) { type.Name("CapsuleCollider"); }

  enum Axis { kX = 0, kY = 1, kZ = 2 };

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  int Direction() const { return direction_; }
  // 0 x, 1 y, 2 z; anything else is taken as y.
  void SetDirection(int axis);

  Shape WorldShape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = kY;
};

}  // namespace engine
