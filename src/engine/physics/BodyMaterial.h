#pragma once

namespace engine {

// How a body answers forces and contacts: what a RigidBody is set to and
// what the contact solver reads.
struct BodyMaterial {
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  float bounciness = 0.25f;
  float friction = 0.6f;
  bool useGravity = true;
};

}  // namespace engine
