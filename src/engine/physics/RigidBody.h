#pragma once

#include <cmath>

#include "engine/math/Vector3.h"
#include "engine/physics/BodyMaterial.h"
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
    type.Name("RigidBody")
        .Property("mass", &RigidBody::Mass, &RigidBody::SetMass)
        .Range(0, 100000)
        .Property("useGravity", &RigidBody::UseGravity, &RigidBody::SetUseGravity)
        .Property("isKinematic", &RigidBody::IsKinematic, &RigidBody::SetKinematic)
        .Property("drag", &RigidBody::Drag, &RigidBody::SetDrag)
        .Range(0, 1000)
        .Property("angularDrag", &RigidBody::AngularDrag, &RigidBody::SetAngularDrag)
        .Range(0, 1000)
        .Property("bounciness", &RigidBody::Bounciness, &RigidBody::SetBounciness)
        .Range(0, 1)
        .Property("friction", &RigidBody::Friction, &RigidBody::SetFriction)
        .Range(0, 100)
        .Property("maxAngularVelocity", &RigidBody::MaxAngularVelocity, &RigidBody::SetMaxAngularVelocity)
        .Range(0, 10000)
        .Operation("WakeUp", &RigidBody::WakeUp);
  }

  // World space; angular velocity in radians per second. Writing either
  // wakes the body. Writes and impulses that are not finite are ignored.
  const Vector3& Velocity() const { return velocity_; }
  void SetVelocity(const Vector3& velocity);
  const Vector3& AngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vector3& angularVelocity);

  bool UseGravity() const { return material_.useGravity; }
  void SetUseGravity(bool useGravity);
  // Moved only by its transform (tweens, game code), never by physics; other
  // bodies rest on it and are carried by its motion.
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);

  float Mass() const { return material_.mass; }
  // Kept above a small positive floor; a value that is not finite is ignored.
  void SetMass(float mass);
  // Fractions of speed lost per second (linear and angular).
  float Drag() const { return material_.drag; }
  void SetDrag(float drag) { SetIfFinite(material_.drag, drag); }
  float MaxAngularVelocity() const { return material_.maxAngularVelocity; }
  void SetMaxAngularVelocity(float limit);
  float AngularDrag() const { return material_.angularDrag; }
  void SetAngularDrag(float angularDrag) { SetIfFinite(material_.angularDrag, angularDrag); }
  // Share of the approach speed kept after a hard impact, 0..1.
  float Bounciness() const { return material_.bounciness; }
  void SetBounciness(float bounciness) { SetIfFinite(material_.bounciness, bounciness); }
  float Friction() const { return material_.friction; }
  void SetFriction(float friction) { SetIfFinite(material_.friction, friction); }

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
  static void SetIfFinite(float& setting, float value) {
    if (std::isfinite(value)) setting = value;
  }

  BodyMaterial material_;
  bool isKinematic_ = false;
  bool sleeping_ = false;
  float stillTime_ = 0;  // how long it has been nearly still
  int slot_ = -1;        // the world's slot while registered
};

}  // namespace engine
