/*
 * Takes a tuft from its random planting to being cut down and hidden. Set-up turns, shifts and
 * stretches it; each hit then passes, at once or after a wait, through ApplyDamage, which checks
 * the weapon level, starts the shake, throws fragments, lowers health and sets the cut height. The
 * hit that brings health to zero or below also sets die, may throw a piece and starts the routine
 * that hides Parent. Fragments and pieces come from the shared ObjectPoolManager, and both throws
 * find the player through one remembered reference.
 */
#include "world/Grass.h"

#include "engine/core/GameTime.h"
#include "engine/core/Random.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MaterialProperties.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/GameManager.h"
#include "game/SceneTags.h"
#include "world/HitShake.h"
#include "world/ObjectPoolManager.h"
#include "world/PieceThrow.h"

namespace game {

namespace {

constexpr float kPositionJitter = 0.1f;
constexpr int kFewestFragments = 2;
constexpr int kFragmentsAbove = 5;  // exclusive: two to four
constexpr float kFragmentHeight = 1.8f;
constexpr float kFragmentSpread = 0.5f;
constexpr float kPieceHeight = 0.8f;
constexpr float kPieceTurnDegrees = 30;
constexpr float kHideDelay = 0.2f;
// The cut heights become scale.y as they stand, not as a share of the planted height: a tuft
// planted at 0.9 is cut to 0.6, 0.4 or 0.1.
constexpr float kTallCut = 0.6f;
constexpr float kShortCut = 0.4f;
constexpr float kCutDown = 0.1f;
constexpr float kFaintHighlight = 0.1f;
constexpr float kStrongHighlight = 0.3f;

engine::Quaternion RandomYaw(engine::Random& random) {
  return engine::Quaternion::Euler(0, random.Range(0.0f, 360.0f), 0);
}

// Every hit looks for the player. A whole scan of a field of ten thousand
// tufts per hit is too dear, so the one found last is kept while it is still
// an active object tagged "Player"; a stage has just the one.
engine::SceneObject* FindPlayer(engine::Scene& scene) {
  static engine::Ref<engine::SceneObject> remembered;
  engine::SceneObject* player = remembered.Get();
  // The static reference is shared by all tufts and outlives a single scene, hence the scene
  // comparison. The null test has to come first, since the others read through the pointer.
  const bool stillFound = player != nullptr && &player->GetScene() == &scene && player->ActiveInHierarchy() &&
                          !player->IsPendingDestroy() && player->CompareTag(kPlayerTag);
  if (stillFound) return player;
  player = scene.FindWithTag(kPlayerTag);
  // A failed scan stores null, so the next call scans again and picks up a player who appears
  // later.
  remembered = player;
  return player;
}

// Starts a pooled body's flight afresh: nothing of its last one carries on.
void Launch(engine::RigidBody& body, const Kick& kick) {
  body.SetVelocity(engine::Vector3::Zero());
  body.SetAngularVelocity(engine::Vector3::Zero());
  kick.GiveTo(body);
}

}  // namespace

void Grass::Describe(engine::ComponentTypeBuilder<Grass>& type) {
  type.Name("Grass")
      .Field("Parent", &Grass::Parent)
      .Field("limitLevel", &Grass::limitLevel)
      .Range(0, 3)
      .Traced("limitLevel")
      .Field("maxHealth", &Grass::maxHealth)
      .Range(0, 10000)
      .Field("health", &Grass::health)
      .Range(0, 10000)
      .Traced("health")
      .Field("minHeight", &Grass::minHeight)
      .Range(0, 100)
      .Field("maxHeight", &Grass::maxHeight)
      .Range(0, 100)
      .Field("smallBlockPrefab", &Grass::smallBlockPrefab)
      .Field("pieceType", &Grass::pieceType)
      .State("rend", &Grass::rend)
      .Field("die", &Grass::die)
      .Traced("die")
      .Field("fragmentPoolTag", &Grass::fragmentPoolTag)
      .Field("forceStrength", &Grass::forceStrength)
      .Range(-1000, 1000)
      .Field("upwardStrength", &Grass::upwardStrength)
      .Range(-1000, 1000);
}

std::string Grass::GetPoolTagByPieceType(PieceType type) {
  switch (type) {
    case PieceType::Block: return "SmallLeaf";
    case PieceType::Wood: return "SmallWood";
    case PieceType::Ore: return "SmallOre";
  }
  // Reached for a value outside the three kinds; ThrowPiece takes the empty tag as nothing to
  // throw.
  return {};
}

void Grass::OnSetUp() {
  rend = Object().GetComponent<engine::MeshRenderer>();
  health = maxHealth;
  engine::Random& random = GetRandom();
  engine::Transform& transform = GetTransform();
  transform.SetRotation(RandomYaw(random));
  engine::Vector3 position = transform.Position();
  // The shift is added to the current position, so x = 3 ends between 2.9 and 3.1, and running
  // set-up again would shift the tuft further.
  position.x += random.Range(-kPositionJitter, kPositionJitter);
  position.z += random.Range(-kPositionJitter, kPositionJitter);
  transform.SetPosition(position);
  engine::Vector3 scale = transform.LocalScale();
  scale.y = random.Range(minHeight, maxHeight);
  transform.SetLocalScale(scale);
  die = false;
}

void Grass::TakeDamage(int damage, float delay) {
  if (delay <= 0) {
    ApplyDamage(damage);
  } else {
    StartRoutine(DamageAfter(damage, delay));
  }
}

engine::Routine Grass::DamageAfter(int damage, float delay) {
  co_await engine::Seconds(delay);
  ApplyDamage(damage);
}

// A stage without a game state has no weapon level to allow the cut.
void Grass::ApplyDamage(int damage) {
  GameManager* game = GameManager::Instance();
  // Tested before any effect starts, so a weapon that is too weak leaves no sign of a hit: level 1
  // against a limitLevel of 2 stops here, while an equal level cuts.
  if (die || game == nullptr || game->weaponLevel < limitLevel) return;
  StartRoutine(HitShake(GetTransform(), GetTime()));
  ThrowFragments(GetRandom().Range(kFewestFragments, kFragmentsAbove));
  // The buff sets exactly zero instead of a large damage, so UpdateCutHeight picks the lowest
  // stub, 0.1, and not the 0.4 of an overkill.
  health = game->isBuffActive ? 0 : engine::SaturatingSubtract(health, damage);
  UpdateCutHeight();
  if (health > 0) return;
  die = true;
  // Asked once per death, after die is set, and not for hits the tuft survives.
  if (game->ShouldGiveRewardOnGrassDestroyed()) ThrowPiece();
  StartRoutine(HideParentAfter(kHideDelay));
}

// Cut down to exactly nothing the stub keeps its last colouring; an
// overkill leaves it at the short cut.
void Grass::UpdateCutHeight() {
  float height = kCutDown;
  if (health != 0) {
    // Integer division rounds the half down. With maxHealth 3 the half is 1, so health 2 gives the
    // tall cut and health 1 the short one; with maxHealth 2, health 1 is already the short cut.
    const bool aboveHalf = health > maxHealth / 2;
    height = aboveHalf ? kTallCut : kShortCut;
    WriteCutShader(height, aboveHalf ? kFaintHighlight : kStrongHighlight);
  }
  engine::Vector3 scale = GetTransform().LocalScale();
  scale.y = height;
  GetTransform().SetLocalScale(scale);
}

// Through the renderer's own block, so the colours and the cut reaction
// written there by the look components stay.
void Grass::WriteCutShader(float cutHeight, float highlight) {
  engine::MeshRenderer* renderer = rend.Get();
  if (renderer == nullptr) return;
  renderer->EditPropertyBlock([&](engine::MaterialPropertyBlock& block) {
    block.SetFloat("_CutHeight", cutHeight);
    block.SetFloat("_Highlight", highlight);
  });
}

void Grass::ThrowFragments(int count) {
  engine::SceneObject* player = FindPlayer(GetScene());
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  if (player == nullptr || pool == nullptr) return;
  const engine::Vector3 playerRight = player->GetTransform().Right();
  engine::Random& random = GetRandom();
  for (int i = 0; i < count; ++i) {
    // Measured from the tuft's own position and not from its cut height, so fragments start 1.3 to
    // 2.3 above it however short it has become.
    const engine::Vector3 point = GetTransform().Position() + engine::Vector3::Up() * kFragmentHeight +
                                  random.InsideUnitSphere() * kFragmentSpread;
    engine::SceneObject* fragment = pool->SpawnFromPool(fragmentPoolTag, point, engine::Quaternion::Identity());
    engine::RigidBody* body = fragment != nullptr ? fragment->GetComponent<engine::RigidBody>() : nullptr;
    if (body == nullptr) continue;
    Launch(*body, FragmentKick(random, playerRight));
  }
}

void Grass::ThrowPiece() {
  const std::string tag = GetPoolTagByPieceType(pieceType);
  engine::SceneObject* player = FindPlayer(GetScene());
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  // Everything the throw depends on is checked before spawning, so no piece is taken from the pool
  // without a player to aim at.
  if (smallBlockPrefab.Get() == nullptr || tag.empty() || player == nullptr || pool == nullptr) return;
  const engine::Vector3 point = GetTransform().Position() + engine::Vector3::Up() * kPieceHeight;
  engine::SceneObject* piece = pool->SpawnFromPool(tag, point, engine::Quaternion::Identity());
  if (piece == nullptr) return;
  engine::Random& random = GetRandom();
  piece->GetTransform().SetRotation(RandomYaw(random));
  auto* body = piece->GetComponent<engine::RigidBody>();
  if (body == nullptr) return;
  // The kick is worked out from the spawn point and the player's position at this moment; the
  // piece is not steered from here afterwards.
  Launch(*body, PieceKick(random, point, player->GetTransform().Position(),
                          {kPieceHeight, kPieceTurnDegrees, forceStrength, upwardStrength}));
}

engine::Routine Grass::HideParentAfter(float delay) {
  // The tuft stays visible as a stub during the wait, and die already turns further hits away.
  co_await engine::Seconds(delay);
  engine::SetActive(Parent, false);
}

}  // namespace game
