#pragma once

#include "world/RegrowingHarvestable.h"

namespace game {

// A tree: it grows back after five seconds but keeps its last worn mesh
// until the next hit.
class Tree : public engine::ComponentOf<Tree, RegrowingHarvestable> {
 public:
  static void Describe(engine::ComponentTypeBuilder<Tree>& type);

  Tree();

  MeshList treeMeshes;

 protected:
  const MeshList& WearMeshes() const override { return treeMeshes; }
  PieceLaunch Launch() const override;
  engine::Routine Respawn() override;
};

}  // namespace game
