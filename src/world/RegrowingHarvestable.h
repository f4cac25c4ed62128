#pragma once

#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleEffect.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

// A resource node that stays put for the whole stage: each hit takes one
// point, shows a more worn mesh, shakes the node and throws a piece or two
// at the player; at zero it rests until its regrowth brings it back whole.
// It sways about its own vertical axis all the while.
class RegrowingHarvestable : public engine::Component {
 public:
  using MeshList = std::vector<std::shared_ptr<const engine::Mesh>>;

  engine::Ref<engine::ParticleEffect> hitParticle;
  engine::Ref<engine::SceneObject> smallBlockPrefab;
  int maxHealth = 5;
  int health = 5;
  engine::Ref<engine::MeshFilter> meshFilter;
  float idleShakeStrength = 0;  // degrees
  float idleShakeSpeed = 1.5f;
  engine::Quaternion initialRotation;
  float forceStrength = 0;
  float upwardStrength = 0;

  // One hit; nothing while depleted.
  void TakeDamage();
  int Health() const { return health; }

 protected:
  // Where a piece starts above the node and how far its throw may turn
  // away from the player, either way.
  struct PieceLaunch {
    float spawnHeight;
    float turnDegrees;
  };

  // The fields every node declares after its own references and mesh list.
  template <class T>
  static engine::ComponentTypeBuilder<T>& DescribeWearFields(engine::ComponentTypeBuilder<T>& type) {
    return type.Field("maxHealth", &RegrowingHarvestable::maxHealth)
        .Range(0, 10000)
        .Field("health", &RegrowingHarvestable::health)
        .Range(0, 10000)
        .Traced("health")
        .Field("meshFilter", &RegrowingHarvestable::meshFilter)
        .Field("idleShakeStrength", &RegrowingHarvestable::idleShakeStrength)
        .Range(-360, 360)
        .Field("idleShakeSpeed", &RegrowingHarvestable::idleShakeSpeed)
        .Range(-100, 100)
        .Field("initialRotation", &RegrowingHarvestable::initialRotation)
        .Range(-3600, 3600)
        .Field("forceStrength", &RegrowingHarvestable::forceStrength)
        .Range(-1000, 1000)
        .Field("upwardStrength", &RegrowingHarvestable::upwardStrength)
        .Range(-1000, 1000)
        .State("Health", &RegrowingHarvestable::Health)
        .Traced("Health")
        .Operation("TakeDamage", &RegrowingHarvestable::TakeDamage);
  }

  void OnSetUp() override;
  void OnFrame() override;

  // Entry i shows after i lost points.
  virtual const MeshList& WearMeshes() const = 0;
  virtual PieceLaunch Launch() const = 0;
  // What a kind of node adds at set-up and at each hit.
  virtual void OnSetUpWhole() {}
  virtual void OnHit() {}
  virtual engine::Routine Respawn() = 0;

  void UpdateMesh();
  void StartHitShake();

 private:
  engine::Routine PlayHitParticle();
  void ThrowPiece();
};

}  // namespace game
