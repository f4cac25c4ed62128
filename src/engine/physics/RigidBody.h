#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// Makes its object move under physics: gravity, contacts with solid static
// colliders, kinematic bodies and the ground. Bodies do not collide with one
// another nor with character movers. The body writes its object's world
// position and rotation each step; a placement written by game code is taken
// as a teleport at the next step. Mass properties come from the body's first
// solid collider (its centre is the centre of mass).
class RigidBody : public ComponentOf<RigidBody> {
 public:
  static void Describe(ComponentTypeBuilder<RigidBody>& type) {
    type.Name("RigidBody").Operation("WakeUp", &RigidBody::WakeUp);
  }

  // World space; angular velocity in radians per second. Writing either
  // wakes the body. Writes and impulses that are not finite are ignored.
  const Vector3& Velocity() const { return velocity_; }
  void SetVelocity(const Vector3& velocity);
  const Vector3& AngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vector3& angularVelocity);

  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  // Moved only by its transform (tweens, game code), never by physics; other
  // bodies rest on it and are carried by its motion.
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);

  float Mass() const { return mass_; }
  // Kept above a small positive floor; a value that is not finite is ignored.
  void SetMass(float mass);
  // Fractions of speed lost per second (linear and angular).
  float Drag() const { return drag_; }
  void SetDrag(float drag) { drag_ = drag; }
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag) { angularDrag_ = angularDrag; }
  // Share of the approach speed kept after a hard impact, 0..1.
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness) { bounciness_ = bounciness; }
  float Friction() const { return friction_; }
  void SetFriction(float friction) { friction_ = friction; }

  // Velocity change = impulse / mass, at the centre of mass.
  void AddImpulse(const Vector3& impulse);
  // Angular velocity change = inverse inertia (of the first solid collider's
  // shape, as placed now) times the impulse.
  void AddTorqueImpulse(const Vector3& torqueImpulse);

  bool IsSleeping() const { return sleeping_; }
  void WakeUp();

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class PhysicsWorld;

  Vector3 velocity_;
  Vector3 angularVelocity_;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float bounciness_ = 0.25f;
  float friction_ = 0.6f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool sleeping_ = false;
  float stillTime_ = 0;  // how long it has been nearly still
  int slot_ = -1;  // the world's slot while registered
};

}  // namespace engine
