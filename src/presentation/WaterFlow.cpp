#include "presentation/WaterFlow.h"

#include "engine/core/GameTime.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {

constexpr const char* kNormalMap = "_BumpMap";

}  // namespace

void WaterFlow::Describe(engine::ComponentTypeBuilder<WaterFlow>& type) {
  type.Name("WaterFlow").Field("flowSpeed", &WaterFlow::flowSpeed).State("currentOffset", &WaterFlow::currentOffset_);
}

void WaterFlow::OnSetUp() {
  surface_ = Object().GetComponent<engine::MeshRenderer>();
  if (engine::MeshRenderer* renderer = surface_.Get()) renderer->Material();
}

void WaterFlow::OnFrame() {
  currentOffset_ += flowSpeed * GetTime().DeltaTime();
  if (engine::MeshRenderer* renderer = surface_.Get())
    renderer->Material().SetTextureOffset(kNormalMap, currentOffset_);
}

}  // namespace game
