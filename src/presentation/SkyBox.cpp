#include "presentation/SkyBox.h"

#include "engine/Engine.h"
#include "engine/render/RenderSettings.h"

namespace game {

namespace {

constexpr const char* kRotation = "_Rotation";

}  // namespace

void SkyBox::Describe(engine::ComponentTypeBuilder<SkyBox>& type) {
  type.Name("SkyBox").Field("Skybox", &SkyBox::Skybox).Operation("ChangeSkybox", &SkyBox::ChangeSkybox);
}

void SkyBox::OnSetUp() { ChangeSkybox(); }

// Without a sky of its own the stage keeps the one it has.
void SkyBox::ChangeSkybox() {
  if (!Skybox) return;
  GetEngine().GetRenderSettings().skyMaterial = Skybox;
  Skybox->SetFloat(kRotation, 0);
}

}  // namespace game
