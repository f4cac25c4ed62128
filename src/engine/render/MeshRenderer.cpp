/*
 * Shares a material until a caller asks to change it, then swaps in a copy.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

std::unique_ptr<Component> MeshRenderer::Clone() const {
  auto copy = std::make_unique<MeshRenderer>(*this);
  // Cleared first, or Material() would return the material still shared with the original instead
  // of copying it.
  copy->ownsMaterial_ = false;
  if (ownsMaterial_ && !Object().IsTemplate()) copy->Material();
  return copy;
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
