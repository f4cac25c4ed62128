/*
 * Finds the colliders in a sphere around a cut and writes the cut's centre, time and strength into
 * the property blocks of their renderers. React runs the query and reads the clock, then MarkCut
 * handles one collider at a time. The values are left in place afterwards, so a later cut
 * overwrites them.
 */
#include "world/GrassReactionZone.h"

#include "engine/Engine.h"
#include "engine/core/GameTime.h"
#include "engine/math/Vector4.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {

constexpr float kCutPower = 0.1f;

}  // namespace

void GrassReactionZone::Describe(engine::ComponentTypeBuilder<GrassReactionZone>& type) {
  type.Name("GrassReactionZone")
      .Field("radius", &GrassReactionZone::radius)
      .Range(0, 1000)
      .Field("grassLayer", &GrassReactionZone::grassLayer);
}

void GrassReactionZone::React(const engine::Vector3& cutCenter) {
  GetEngine().GetPhysics().OverlapSphere(cutCenter, radius, grassLayer, found_);
  // Read once before the loop, so all grass touched by one cut carries the same start time.
  const float time = static_cast<float>(GetTime().Now());
  for (engine::Collider* collider : found_) MarkCut(*collider, cutCenter, time);
}

// Through the renderer's own block, so its colours and cut height stay.
void GrassReactionZone::MarkCut(engine::Collider& collider, const engine::Vector3& cutCenter, float time) {
  engine::MeshRenderer* renderer = collider.Object().GetComponent<engine::MeshRenderer>();
  // A collider with no renderer, or one hidden in the hierarchy, is skipped.
  if (renderer == nullptr || !renderer->Object().ActiveInHierarchy()) return;
  renderer->EditPropertyBlock([&](engine::MaterialPropertyBlock& block) {
    block.SetVector("_CutCenter", {cutCenter.x, cutCenter.y, cutCenter.z, 0});
    block.SetFloat("_CutTime", time);
    block.SetFloat("_CutPower", kCutPower);
  });
}

}  // namespace game
