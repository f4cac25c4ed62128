/*
 * Wears a block down hit by hit, from its full shape to its removal from the scene. Set-up fills
 * health from maxHealth and reads the colour its fragments will wear. After that each hit ends in
 * ApplyDamage, either directly or through a routine that waits first. There health drops, the
 * shape is redrawn from the new value, and a single random draw settles what is thrown.
 */
#include "world/Block.h"

#include "engine/core/Random.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/SceneTags.h"
#include "player/SmallBlock.h"
#include "world/PieceThrow.h"

namespace game {

namespace {

constexpr float kFragmentChance = 0.3f;
constexpr float kStandingPieceChance = 0.2f;
constexpr float kLethalPieceChance = 0.3f;
constexpr float kDestroyDelay = 0.2f;

constexpr float kFragmentHeight = 0.5f;
constexpr float kFragmentSpread = 0.3f;

constexpr float kPieceHeight = 0.3f;
constexpr float kPieceTurnDegrees = 45.0f;

struct Look {
  float scaleY;
  float heightY;
};

// Flatter and lower as it wears; a block knocked below zero stands full
// size for the moment before it goes.
Look LookFor(int health) {
  switch (health) {
    case 0: return {0.2f, 1.1f};
    case 1: return {0.4f, 1.2f};
    default: return {1.0f, 1.5f};
  }
}

}  // namespace

void Block::Describe(engine::ComponentTypeBuilder<Block>& type) {
  // The two prefabs are not marked Required: without one, the throw that needs it returns early
  // and the block still wears down as usual.
  type.Name("Block")
      .Field("TopPlane", &Block::TopPlane)
      .Required()
      .Field("maxHealth", &Block::maxHealth)
      .Range(0, 10000)
      .Field("health", &Block::health)
      .Range(0, 10000)
      .Traced("health")
      .Field("smallBlockPrefab", &Block::smallBlockPrefab)
      .Field("originalColor", &Block::originalColor)
      .State("die", &Block::die)
      .Traced("die")
      .Field("rendererObject", &Block::rendererObject)
      .Required()
      .Field("transformObject", &Block::transformObject)
      .Required()
      .Field("hitFragmentPrefab", &Block::hitFragmentPrefab)
      .Field("forceStrength", &Block::forceStrength)
      .Range(-1000, 1000)
      .Field("upwardStrength", &Block::upwardStrength)
      .Range(-1000, 1000);
}

void Block::OnSetUp() {
  // Without a renderer or a shared material the field keeps the colour it already has, white by
  // default.
  if (const engine::MeshRenderer* renderer = rendererObject.Get(); renderer != nullptr && renderer->SharedMaterial()) {
    originalColor = renderer->SharedMaterial()->MainColor();
  }
  // Comes before ShowHealth, which reads it. The default of 2 starts the block at full size; a
  // maxHealth of 1 would start it at scale 0.4 and height 1.2.
  health = maxHealth;
  engine::SetActive(TopPlane, true);
  ShowHealth();
}

void Block::TakeDamage(int damage, float delay) {
  if (delay <= 0) {
    ApplyDamage(damage);
    return;
  }
  StartRoutine(DelayedDamage(damage, delay));
}

engine::Routine Block::DelayedDamage(int damage, float delay) {
  co_await engine::Seconds(delay);
  ApplyDamage(damage);
}

// One draw decides both throws: a standing block gives a piece only along
// with a fragment, the lethal hit both or neither.
void Block::ApplyDamage(int damage) {
  // The object stays in the scene for another 0.2 s after the lethal hit. Without this test a hit
  // landing in that time could throw again and ask for a second destruction.
  if (die) return;
  // Content sets both health and damage, so the difference may not fit.
  health = engine::SaturatingSubtract(health, damage);
  // A hit of zero damage on a fresh block leaves the top in place.
  if (health != maxHealth) {
    engine::SetActive(TopPlane, false);
  }
  // A roll of 0.15 throws a fragment and a piece on any hit, 0.25 throws the piece only if the hit
  // is lethal, and 0.5 throws nothing.
  const float roll = GetRandom().Value();
  // Runs before ShowHealth lowers the shape, so the fragment starts from the old height: when
  // health goes from 2 to 1 that is 1.5 + 0.5, give or take 0.3. ThrowPiece runs later and passes
  // on the lowered position, at 1.2.
  if (roll < kFragmentChance) ThrowFragments(1);
  ShowHealth();
  if (health > 0) {
    if (roll < kStandingPieceChance) ThrowPiece();
    return;
  }
  die = true;
  if (roll < kLethalPieceChance) ThrowPiece();
  GetScene().Destroy(Object(), kDestroyDelay);
}

void Block::ShowHealth() {
  engine::SceneObject* shape = transformObject.Get();
  if (shape == nullptr) return;
  engine::Transform& transform = shape->GetTransform();
  const Look look = LookFor(health);
  engine::Vector3 scale = transform.LocalScale();
  // Both y values are set outright rather than added, so repeated calls do not drift; x and z stay
  // as they were.
  scale.y = look.scaleY;
  transform.SetLocalScale(scale);
  engine::Vector3 position = transform.Position();
  position.y = look.heightY;
  transform.SetPosition(position);
}

void Block::ThrowFragments(int count) {
  const engine::SceneObject* fragment = hitFragmentPrefab.Get();
  const engine::SceneObject* shape = transformObject.Get();
  const engine::SceneObject* player = GetScene().FindWithTag(kPlayerTag);
  if (fragment == nullptr || shape == nullptr || player == nullptr) return;
  const engine::Vector3 playerRight = player->GetTransform().Right();
  engine::Random& random = GetRandom();
  for (int i = 0; i < count; ++i) {
    const engine::Vector3 spawnPoint = shape->GetTransform().Position() + engine::Vector3::Up() * kFragmentHeight +
                                       random.InsideUnitSphere() * kFragmentSpread;
    engine::SceneObject& copy = GetScene().Instantiate(*fragment, spawnPoint, engine::Quaternion::Identity());
    if (auto* renderer = copy.GetComponent<engine::MeshRenderer>()) renderer->Material().SetMainColor(originalColor);
    auto* body = copy.GetComponent<engine::RigidBody>();
    // A copy without a rigid body stays in the scene, coloured but not kicked.
    if (body == nullptr) continue;
    FragmentKick(random, playerRight).GiveTo(*body);
  }
}

void Block::ThrowPiece() {
  const engine::SceneObject* piece = smallBlockPrefab.Get();
  const engine::SceneObject* shape = transformObject.Get();
  if (piece == nullptr || shape == nullptr) return;
  engine::SceneObject* copy = ThrowPieceAtPlayer(GetScene(), GetRandom(), *piece, shape->GetTransform().Position(),
                                                 {kPieceHeight, kPieceTurnDegrees, forceStrength, upwardStrength});
  if (copy == nullptr) return;
  // Overrides whatever kind the prefab carries.
  if (auto* collectable = copy->GetComponent<SmallBlock>()) collectable->pieceType = PieceType::Block;
}

}  // namespace game
