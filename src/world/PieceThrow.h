#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Random;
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

// Copies `piece` above `origin` and, when the copy has a body, sends it
// spinning roughly towards the player. Nothing is thrown while the stage has
// no player; the copy, if any, is returned for the thrower to finish.
engine::SceneObject* ThrowPieceAtPlayer(engine::Scene& scene, engine::Random& random, const engine::SceneObject& piece,
                                        const engine::Vector3& origin, const PieceThrow& how);

// A random spin of up to `scale` in each direction.
engine::Vector3 RandomTorque(engine::Random& random, float scale);

}  // namespace game
