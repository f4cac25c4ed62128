#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;

// Placement of an object relative to its parent. World values are derived
// from the chain of parents on demand; only the local values are stored.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}

  SceneObject& Object() const { return *owner_; }
  Transform* Parent() const;

  const Vector3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    NoteMoved();
  }
  const Quaternion& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = rotation;
    NoteMoved();
  }
  const Vector3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    NoteMoved();
  }

  Vector3 Position() const;
  void SetPosition(const Vector3& position);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& rotation);
  // Product of the scales up the chain; exact unless a rotated parent is
  // scaled unevenly, which no stage of ours relies on.
  Vector3 LossyScale() const;

  // Euler angles in degrees, each in [0, 360).
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

  Vector3 TransformPoint(const Vector3& local) const;
  // TransformPoint(local), Rotation() and LossyScale() from one walk up the
  // chain of parents: all a collider's shape needs.
  struct Frame {
    Vector3 point;
    Quaternion rotation;
    Vector3 scale;
  };
  Frame FrameAt(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const;

  void Translate(const Vector3& worldDelta) { SetPosition(Position() + worldDelta); }
  // Turns about the object's own axes.
  void Rotate(const Vector3& degrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(degrees)); }
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::Up());

  // Set by a change of placement (this object's or, through SetParent, its
  // parent's) when something at or below the object watches its placement;
  // the scene lists each such object once until the physics step takes the
  // list. Descendants moved with it are not listed.
  bool HasMoved() const { return moved_; }

 private:
  friend class Scene;
  friend class SceneObject;

  void NoteMoved() {
    if (!moved_) ListAsMoved();
  }
  void NoteNewParent() {
    NoteMoved();
    newParent_ = newParent_ || moved_;
  }
  // Only what is watched: a move nothing follows costs its write.
  void ListAsMoved();

  SceneObject* owner_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  bool moved_ = false;
  bool newParent_ = false;  // among the moves since the list was taken
};

}  // namespace engine
