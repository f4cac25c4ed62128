#pragma once

#include "engine/ui/Image.h"
#include "world/RegrowingHarvestable.h"

namespace game {

// An ore rock: a spawn effect plays while it is whole, and a cooldown image
// empties over its ten seconds of regrowth.
class Ore : public engine::ComponentOf<Ore, RegrowingHarvestable> {
 public:
  static void Describe(engine::ComponentTypeBuilder<Ore>& type);

  Ore();

  engine::Ref<engine::Image> cooldownImage;
  engine::Ref<engine::ParticleEffect> spwnParticle;
  MeshList oreMeshes;

 protected:
  const MeshList& WearMeshes() const override { return oreMeshes; }
  PieceLaunch Launch() const override;
  void OnSetUpWhole() override;
  void OnHit() override;
  engine::Routine Respawn() override;

 private:
  void PlaySpawnParticle();
};

}  // namespace game
