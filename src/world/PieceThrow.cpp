#include "world/PieceThrow.h"

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/SceneTags.h"

namespace game {

namespace {

constexpr float kPieceTorque = 5.0f;

}  // namespace

engine::Vector3 RandomTorque(engine::Random& random, float scale) { return random.InsideUnitSphere() * scale; }

engine::SceneObject* ThrowPieceAtPlayer(engine::Scene& scene, engine::Random& random, const engine::SceneObject& piece,
                                        const engine::Vector3& origin, const PieceThrow& how) {
  const engine::SceneObject* player = scene.FindWithTag(kPlayerTag);
  if (player == nullptr) return nullptr;
  const engine::Vector3 spawnPoint = origin + engine::Vector3::Up() * how.spawnHeight;
  engine::SceneObject& copy = scene.Instantiate(piece, spawnPoint, engine::Quaternion::Identity());
  auto* body = copy.GetComponent<engine::RigidBody>();
  if (body == nullptr) return &copy;
  // Normalising gives no direction at all for a player standing on the spot.
  const engine::Vector3 towardsPlayer = (player->GetTransform().Position() - spawnPoint).Normalized();
  const float turn = random.Range(-how.turnDegrees, how.turnDegrees);
  const engine::Vector3 direction = engine::Quaternion::AngleAxis(turn, engine::Vector3::Up()) * towardsPlayer;
  body->AddImpulse(direction * how.forceStrength + engine::Vector3::Up() * how.upwardStrength);
  body->AddTorqueImpulse(RandomTorque(random, kPieceTorque));
  return &copy;
}

}  // namespace game
