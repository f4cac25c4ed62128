#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// How a body answers forces and contacts: what a RigidBody is set to and
// what the contact solver reads.
struct BodyMaterial {
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  float bounciness = 0.25f;
  float friction = 0.6f;
  // Radians per second. A small piece given a hard twist would otherwise
  // spin fast enough to turn its spin into a leap when it meets the ground.
  float maxAngularVelocity = 7.0f;
  bool useGravity = true;
};

inline Vector3 LimitSpin(const Vector3& angularVelocity, float maxAngularVelocity) {
  const float speed = angularVelocity.Length();
  return speed > maxAngularVelocity && speed > 0 ? angularVelocity * (maxAngularVelocity / speed) : angularVelocity;
}

}  // namespace engine
