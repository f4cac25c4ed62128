/*
 * Places a collider in the world from its object's transform and passes changes of shape or
 * trigger flag to the physics world, which it joins on activation and leaves on deactivation.
 */
#include "engine/physics/Collider.h"

#include "engine/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Transform.h"

namespace engine {

void Collider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  // With proxy_ at -1 the collider holds no slot in the world, so only the flag is stored.
  if (proxy_ >= 0) GetEngine().GetPhysics().NoteTriggerChanged(*this);
}

Shape Collider::WorldShape() const {
  const Transform::Frame frame = GetTransform().FrameAt(center_);
  // ShapeAt expects a rotation of unit length, hence the normalizing.
  return ShapeAt({frame.point, frame.rotation.Normalized(), frame.scale});
}

Aabb Collider::WorldBounds() const { return BoundsOf(WorldShape()); }

RigidBody* Collider::AttachedBody() const { return Object().GetComponentInParent<RigidBody>(); }

bool Collider::BelongsToMover() const {
  if (AttachedBody() != nullptr) return true;
  // Starts at the collider's own object, so a character mover counts as its own mover; one on a
  // child or sibling object is not found.
  for (const SceneObject* object = &Object(); object != nullptr; object = object->Parent()) {
    for (const auto& component : object->Components()) {
      const auto* collider = dynamic_cast<const Collider*>(component.get());
      if (collider != nullptr && collider->MovesItself()) return true;
    }
  }
  return false;
}

void Collider::ShapeChanged() {
  if (proxy_ >= 0) GetEngine().GetPhysics().NoteShapeChanged(*this);
}

void Collider::OnActivate() { GetEngine().GetPhysics().Register(*this); }

void Collider::OnDeactivate() { GetEngine().GetPhysics().Unregister(*this); }

}  // namespace engine
