#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshRenderer::OnCreate() {
  RenderMember::OnCreate();
  ownsMaterial_ = false;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<engine::Material> material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

engine::Material& MeshRenderer::Material() {
  if (!ownsMaterial_) {
    material_ = material_ ? std::make_shared<engine::Material>(*material_) : std::make_shared<engine::Material>();
    ownsMaterial_ = true;
  }
  return *material_;
}

}  // namespace engine
