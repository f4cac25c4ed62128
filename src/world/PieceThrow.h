#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Random;
class RigidBody;
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

// How a harvestable throws one of its collectable pieces at the player.
struct PieceThrow {
  float spawnHeight;    // above the origin
  float turnDegrees;    // the throw turns up to this far either way about world up
  float forceStrength;  // along the throw
  float upwardStrength;
};

// The push and the spin given to one thrown body.
struct Kick {
  engine::Vector3 impulse;
  engine::Vector3 torque;

  void GiveTo(engine::RigidBody& body) const;
};

// Up and away from the player's right, scattered, tumbling: how a hit
// fragment leaves whatever was hit.
Kick FragmentKick(engine::Random& random, const engine::Vector3& playerRight);

// Roughly at the player from `spawnPoint`, and up. No direction at all for a
// player standing on the spot, so the piece then only goes up.
Kick PieceKick(engine::Random& random, const engine::Vector3& spawnPoint, const engine::Vector3& playerPosition,
               const PieceThrow& how);

// Copies `piece` above `origin` and, when the copy has a body, sends it
// spinning roughly towards the player. Nothing is thrown while the stage has
// no player; the copy, if any, is returned for the thrower to finish.
engine::SceneObject* ThrowPieceAtPlayer(engine::Scene& scene, engine::Random& random, const engine::SceneObject& piece,
                                        const engine::Vector3& origin, const PieceThrow& how);

}  // namespace game
