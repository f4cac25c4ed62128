/*
 * Takes a material of its own from the renderer at set-up, then shifts its normal map a little
 * each frame.
 */
#include "presentation/WaterFlow.h"

#include "engine/core/GameTime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {

constexpr const char* kNormalMap = "_BumpMap";

}  // namespace

void WaterFlow::Describe(engine::ComponentTypeBuilder<WaterFlow>& type) {
  type.Name("WaterFlow")
      .Field("flowSpeed", &WaterFlow::flowSpeed)
      .Range(-100, 100)
      .State("currentOffset", &WaterFlow::currentOffset_)
      .State("mat", &WaterFlow::mat_);
}

void WaterFlow::OnSetUp() {
  engine::MeshRenderer* renderer = Object().GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr) return;
  renderer->Material();  // makes the surface's own copy, which the renderer then holds
  // Must follow the call above, or this would be the material other surfaces share.
  mat_ = renderer->SharedMaterial();
}

void WaterFlow::OnFrame() {
  // At the default speed, ten seconds move the offset by (1, 0.5).
  currentOffset_ += flowSpeed * GetTime().DeltaTime();
  if (mat_) mat_->SetTextureOffset(kNormalMap, currentOffset_);
}

}  // namespace game
