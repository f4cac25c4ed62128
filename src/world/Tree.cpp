#include "world/Tree.h"

namespace game {

namespace {

constexpr float kRespawnSeconds = 5.0f;

}  // namespace

void Tree::Describe(engine::ComponentTypeBuilder<Tree>& type) {
  type.Name("Tree")
      .Field("hitParticle", &Tree::hitParticle)
      .Field("smallBlockPrefab", &Tree::smallBlockPrefab)
      .Field("treeMeshes", &Tree::treeMeshes)
      .Required();
  DescribeWearFields(type);
}

Tree::Tree() {
  idleShakeStrength = 1.2f;
  forceStrength = 5.0f;
  upwardStrength = 1.5f;
}

Tree::PieceLaunch Tree::Launch() const { return {0.3f, 45.0f}; }

// The mesh is left as it is: the last worn stage stays until the next hit.
engine::Routine Tree::Respawn() {
  co_await engine::Seconds(kRespawnSeconds);
  health = maxHealth;
  StartHitShake();
}

}  // namespace game
