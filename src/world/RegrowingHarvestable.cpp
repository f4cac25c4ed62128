/*
 * Runs the life of a node from hit to hit. OnSetUp fills the health and stores the rest rotation,
 * and OnFrame sways around it. TakeDamage drives the rest: it updates the mesh, starts the shake
 * and effects, throws pieces and, on the last point, starts the derived class's Respawn.
 */
#include "world/RegrowingHarvestable.h"

#include <algorithm>

#include "engine/core/GameTime.h"
#include "engine/core/Random.h"
#include "engine/math/Trigonometry.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "world/HitShake.h"
#include "world/PieceThrow.h"

namespace game {

namespace {

constexpr float kHitParticleSeconds = 0.5f;
constexpr float kSecondPieceChance = 0.6f;

}  // namespace

void RegrowingHarvestable::OnSetUp() {
  // Comes before UpdateMesh, which picks the mesh from the points lost.
  health = maxHealth;
  meshFilter = Object().GetComponent<engine::MeshFilter>();
  initialRotation = GetTransform().LocalRotation();
  UpdateMesh();
  OnSetUpWhole();
}

void RegrowingHarvestable::OnFrame() {
  const float degrees = idleShakeStrength * engine::Sin(static_cast<float>(GetTime().Now()) * idleShakeSpeed);
  // Built from the stored rotation each frame, so the sway never adds up and a tilt left by a
  // shake is overwritten.
  GetTransform().SetLocalRotation(initialRotation * engine::Quaternion::AngleAxis(degrees, engine::Vector3::Up()));
}

void RegrowingHarvestable::TakeDamage() {
  // Hits on a depleted node stop here, so Respawn starts once per depletion.
  if (health <= 0) return;
  --health;
  UpdateMesh();
  StartHitShake();
  OnHit();
  if (hitParticle) StartRoutine(PlayHitParticle());
  if (health == 0) StartRoutine(Respawn());
  ThrowPiece();
  if (GetRandom().Value() < kSecondPieceChance) ThrowPiece();
}

void RegrowingHarvestable::UpdateMesh() {
  engine::MeshFilter* filter = meshFilter.Get();
  const MeshList& meshes = WearMeshes();
  if (filter == nullptr || meshes.empty()) return;
  const int last = static_cast<int>(meshes.size()) - 1;
  // With maxHealth 5 and four meshes, health 4 shows entry 1, while health 1 would give 4 and is
  // held at entry 3.
  const int stage = std::clamp(maxHealth - health, 0, last);
  // An empty entry leaves the stage before on show.
  if (meshes[stage]) filter->mesh = meshes[stage];
}

// Runs after the frame's sway, so the shake is what shows while it lasts.
void RegrowingHarvestable::StartHitShake() { StartRoutine(HitShake(GetTransform(), GetTime())); }

engine::Routine RegrowingHarvestable::PlayHitParticle() {
  engine::ParticleEffect* effect = hitParticle.Get();
  // A routine may end before its first wait; there is then nothing to switch off.
  if (effect == nullptr) co_return;
  effect->Object().SetActive(true);
  effect->Play();
  co_await engine::Seconds(kHitParticleSeconds);
  // Looked up again: the effect may have gone meanwhile.
  if (engine::ParticleEffect* stillThere = hitParticle.Get()) {
    stillThere->Stop();
    stillThere->Object().SetActive(false);
  }
}

void RegrowingHarvestable::ThrowPiece() {
  const engine::SceneObject* piece = smallBlockPrefab.Get();
  if (piece == nullptr) return;
  // Height and turn come from the derived class, the two strengths from this node's own fields.
  const PieceLaunch launch = Launch();
  ThrowPieceAtPlayer(GetScene(), GetRandom(), *piece, GetTransform().Position(),
                     {launch.spawnHeight, launch.turnDegrees, forceStrength, upwardStrength});
}

}  // namespace game
