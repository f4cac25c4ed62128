#pragma once

#include <cstdint>

#include "engine/geometry/Shapes.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class RigidBody;

// Where a collider's object stands, as much as its shape depends on.
struct ColliderPlacement {
  Vector3 center;       // the collider's centre in the world
  Quaternion rotation;  // the object's, of unit length
  Vector3 scale;        // the object's lossy scale
};

// The shape of an object for physics, triggers and queries. A collider joins
// the physics world while its object is active.
class Collider : public Component {
 public:
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // In the object's local space (scaled with it).
  const Vector3& Center() const { return center_; }
  void SetCenter(const Vector3& center);

  // From the object's world transform and lossy scale.
  Shape WorldShape() const;
  Aabb WorldBounds() const;
  // The shape as it would stand so placed, object or not: what a stage's
  // checker asks before anything is built.
  virtual Shape ShapeAt(const ColliderPlacement& placement) const = 0;

  // The body on the object or its nearest parent that has one.
  RigidBody* AttachedBody() const;
  // Whether something moves this collider by itself: an attached body, or a
  // collider on the object or a parent whose MovesItself() is true.
  bool BelongsToMover() const;
  // The character mover says yes.
  virtual bool MovesItself() const { return false; }
  // Its shape stays the same whatever turn its object takes about its own
  // up axis (a sphere, an upright capsule, on that axis): what sways or
  // spins in place then costs nothing to follow.
  virtual bool IsRoundAboutUp() const { return false; }

 protected:
  Collider() = default;
  Collider(const Collider& other) : Component(other), center_(other.center_), isTrigger_(other.isTrigger_) {}

  // The settings every collider type declares ahead of its own shape's.
  template <class T>
  static ComponentTypeBuilder<T>& DescribeColliderFields(ComponentTypeBuilder<T>& type) {
    return type.Property("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger)
        .Property("center", &Collider::Center, &Collider::SetCenter);
  }

  // Call after any change of size; the world takes it at its next step.
  void ShapeChanged();
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class PhysicsWorld;

  Vector3 center_;
  bool isTrigger_ = false;
  int proxy_ = -1;  // the world's slot while registered
};

}  // namespace engine
