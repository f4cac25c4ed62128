/*
 * Guards what game code writes to a body: values that are not finite are dropped before they reach
 * stored state, and changes of motion or mode also end its sleep. Spin goes through LimitSpin
 * wherever it is written here. Activation and deactivation put the body into the physics world and
 * take it out.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/Finite.h"

namespace engine {

void RigidBody::SetVelocity(const Vector3& velocity) {
  if (!IsFinite(velocity)) return;
  velocity_ = velocity;
  WakeUp();
}

void RigidBody::SetAngularVelocity(const Vector3& angularVelocity) {
  if (!IsFinite(angularVelocity)) return;
  angularVelocity_ = LimitSpin(angularVelocity, material_.maxAngularVelocity);
  WakeUp();
}

void RigidBody::SetMaxAngularVelocity(float limit) {
  if (!std::isfinite(limit)) return;
  // The finite test comes first because std::max would let a NaN limit through.
  material_.maxAngularVelocity = std::max(limit, 0.0f);
  angularVelocity_ = LimitSpin(angularVelocity_, material_.maxAngularVelocity);
}

void RigidBody::SetUseGravity(bool useGravity) {
  // Writing the value it already has leaves a sleeping body asleep.
  if (material_.useGravity == useGravity) return;
  material_.useGravity = useGravity;
  WakeUp();
}

void RigidBody::SetKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  WakeUp();
}

void RigidBody::SetMass(float mass) {
  // AddImpulse divides by the mass, so zero or a negative mass becomes 1e-4.
  if (std::isfinite(mass)) material_.mass = std::max(mass, 1e-4f);
}

void RigidBody::AddImpulse(const Vector3& impulse) {
  // The sum is tested, not the impulse, since finite terms can still overflow.
  const Vector3 velocity = velocity_ + impulse / material_.mass;
  if (!IsFinite(velocity)) return;
  velocity_ = velocity;
  WakeUp();
}

void RigidBody::AddTorqueImpulse(const Vector3& torqueImpulse) {
  const Vector3 angularVelocity = angularVelocity_ + GetEngine().GetPhysics().SpinFromImpulse(*this, torqueImpulse);
  if (!IsFinite(angularVelocity)) return;
  angularVelocity_ = LimitSpin(angularVelocity, material_.maxAngularVelocity);
  WakeUp();
}

void RigidBody::WakeUp() {
  sleeping_ = false;
  stillTime_ = 0;
}

void RigidBody::OnCreate() {
  // A copy of a live body starts awake and outside the world.
  slot_ = -1;
  WakeUp();
}

void RigidBody::OnActivate() { GetEngine().GetPhysics().AddBody(*this); }

void RigidBody::OnDeactivate() { GetEngine().GetPhysics().RemoveBody(*this); }

}  // namespace engine
