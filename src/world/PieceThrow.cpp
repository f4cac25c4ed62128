/*
 * Works out random impulses for thrown bodies and applies them. FragmentKick and PieceKick only
 * compute a Kick, drawing from the caller's random source; GiveTo puts it on a body.
 * ThrowPieceAtPlayer joins the steps: find the player, copy the piece, kick the copy.
 */
#include "world/PieceThrow.h"

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/SceneTags.h"

namespace game {

namespace {

constexpr float kFragmentLeastLift = 3;
constexpr float kFragmentMostLift = 5;
constexpr float kFragmentLeastPush = 1;
constexpr float kFragmentMostPush = 2;
constexpr float kFragmentScatter = 1.2f;
constexpr float kFragmentSpin = 10;
constexpr float kPieceSpin = 5;

}  // namespace

void Kick::GiveTo(engine::RigidBody& body) const {
  body.AddImpulse(impulse);
  body.AddTorqueImpulse(torque);
}

Kick FragmentKick(engine::Random& random, const engine::Vector3& playerRight) {
  // Each draw has its own statement, which fixes the order in which random numbers are used.
  const float lift = random.Range(kFragmentLeastLift, kFragmentMostLift);
  const float push = random.Range(kFragmentLeastPush, kFragmentMostPush);
  const engine::Vector3 scatter = random.InsideUnitSphere() * kFragmentScatter;
  const engine::Vector3 spin = random.InsideUnitSphere() * kFragmentSpin;
  // With lift 4, push 1.5 and the player's right at (1, 0, 0), the impulse is (-1.5, 4, 0) plus a
  // scatter at most 1.2 long.
  return {engine::Vector3::Up() * lift - playerRight * push + scatter, spin};
}

Kick PieceKick(engine::Random& random, const engine::Vector3& spawnPoint, const engine::Vector3& playerPosition,
               const PieceThrow& how) {
  // The height difference counts too, so a piece starting above the player's position is aimed
  // slightly downwards before the upward part is added.
  const engine::Vector3 towardsPlayer = (playerPosition - spawnPoint).Normalized();
  const float turn = random.Range(-how.turnDegrees, how.turnDegrees);
  const engine::Vector3 direction = engine::Quaternion::AngleAxis(turn, engine::Vector3::Up()) * towardsPlayer;
  const engine::Vector3 spin = random.InsideUnitSphere() * kPieceSpin;
  return {direction * how.forceStrength + engine::Vector3::Up() * how.upwardStrength, spin};
}

engine::SceneObject* ThrowPieceAtPlayer(engine::Scene& scene, engine::Random& random, const engine::SceneObject& piece,
                                        const engine::Vector3& origin, const PieceThrow& how) {
  const engine::SceneObject* player = scene.FindWithTag(kPlayerTag);
  // Checked before copying, so no copy is left lying about without a throw.
  if (player == nullptr) return nullptr;
  const engine::Vector3 spawnPoint = origin + engine::Vector3::Up() * how.spawnHeight;
  engine::SceneObject& copy = scene.Instantiate(piece, spawnPoint, engine::Quaternion::Identity());
  auto* body = copy.GetComponent<engine::RigidBody>();
  if (body == nullptr) return &copy;
  // A new copy is at rest: nothing to clear before the kick.
  PieceKick(random, spawnPoint, player->GetTransform().Position(), how).GiveTo(*body);
  return &copy;
}

}  // namespace game
