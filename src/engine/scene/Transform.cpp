/*
 * Derives world placement by recursing through parents and turns world values back into the local
 * ones that are stored. The world setters end in the local setters, so a change made either way
 * reaches the same move notice. That notice lists the owner with its scene when something in its
 * subtree is watched. No world value is cached, so the cost of a query grows with depth.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

Vector3 DivideSafely(const Vector3& value, const Vector3& by) {
  // A flattened axis has no inverse, so it yields 0 rather than infinity or NaN.
  return Vector3(by.x != 0 ? value.x / by.x : 0, by.y != 0 ? value.y / by.y : 0, by.z != 0 ? value.z / by.z : 0);
}

}  // namespace

void Transform::ListAsMoved() {
  // Templates are never watched: nothing of theirs joins the world.
  if (!owner_->IsPlacementWatched()) return;
  // NoteMoved tests this flag first, so ten moves before the list is taken add one handle, not
  // ten.
  moved_ = true;
  owner_->GetScene().moved_.push_back(owner_->GetHandle());
}

Transform* Transform::Parent() const {
  SceneObject* parent = owner_->Parent();
  return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& position) {
  const Transform* parent = Parent();
  SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent != nullptr ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
  const Transform* parent = Parent();
  // World rotation is parent times local, so the parent's inverse goes on the left. With a shared
  // axis, a parent at 90 degrees and a wanted 120 store 30.
  SetLocalRotation(parent != nullptr ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent != nullptr ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // Scale, then rotate, then shift: unrotated, with scale 2 and position 5, a local 1 lands at 7.
  const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  const Transform* parent = Parent();
  return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

Transform::Frame Transform::FrameAt(const Vector3& local) const {
  const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  const Transform* parent = Parent();
  if (parent == nullptr) return Frame{inParent, localRotation_, localScale_};
  const Frame above = parent->FrameAt(inParent);
  return Frame{above.point, above.rotation * localRotation_, Vector3::Scale(above.scale, localScale_)};
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  const Transform* parent = Parent();
  // Undoes the outermost parent first, then this level in reverse order: 7 minus 5, divided by 2,
  // is 1 again.
  const Vector3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
  return DivideSafely(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return Quaternion::Inverse(Rotation()) * world;
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  const Vector3 forward = worldPoint - Position();
  // A point at the object's own position gives no direction, so the rotation stays as it was.
  if (forward.SqrLength() == 0) return;
  SetRotation(Quaternion::LookRotation(forward, worldUp));
}

}  // namespace engine
