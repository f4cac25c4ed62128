#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace game {

// Installs the stage's sky, unturned, at set-up; a control may bind
// ChangeSkybox to put it back.
class SkyBox : public engine::ComponentOf<SkyBox> {
 public:
  static void Describe(engine::ComponentTypeBuilder<SkyBox>& type);

  std::shared_ptr<engine::Material> Skybox;

  void ChangeSkybox();

 protected:
  void OnSetUp() override;
};

}  // namespace game
