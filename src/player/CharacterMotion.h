#pragma once

#include "engine/input/VirtualJoystick.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace game {

// What the character's walkers share: the stick read along the world's
// ground axes, the turn towards it, the fall and facing the camera.

// The stick's two axes at one moment; both zero without a stick.
struct StickReading {
  float h = 0;
  float v = 0;

  static StickReading Of(const engine::VirtualJoystick* stick);

  float Deflection() const;
  // Past the small dead zone at the centre.
  bool Pushed() const;
  // Along the stick, with the world's up.
  engine::Vector3 Heading() const { return {h, 0.0f, v}; }
  // The heading made unit length; zero when the stick is all but centred.
  engine::Vector3 Direction() const;
};

// A smooth turn: each call goes frame time × 10 of the way.
void TurnTowards(engine::Transform& character, const engine::Vector3& heading, float deltaTime);

// Gravity while the mover has no ground under it; on landing the fall
// speed is reset to a small press downwards.
void Fall(engine::CharacterMover* mover, engine::Vector3& velocity, float gravity, float deltaTime);

// Turns the character at once to face the camera; a camera looking straight
// down leaves it as it is.
void FaceCamera(engine::Transform& character, const engine::Camera* camera);

}  // namespace game
