#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/RenderMember.h"
#include "engine/scene/ComponentType.h"

namespace engine {

// Draws its object's MeshFilter mesh with a material, while active and
// visible. What it draws a property with is the property block's value
// where the block has one of that kind, else the material's, else the
// neutral value.
class MeshRenderer : public ComponentOf<MeshRenderer, RenderMember<MeshRenderer, &RenderSettings::MeshRenderers>> {
 public:
  static void Describe(ComponentTypeBuilder<MeshRenderer>& type) {
    type.Name("MeshRenderer")
        .Field("visible", &MeshRenderer::visible)
        .Property("material", &MeshRenderer::SharedMaterial, &MeshRenderer::SetSharedMaterial);
  }

  bool visible = true;

  // The material as assigned, shared with whatever else uses it (after
  // Material() has been called, this renderer's own copy).
  const std::shared_ptr<engine::Material>& SharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<engine::Material> material);
  // This renderer's own material, copied from the shared one (or made plain)
  // on first use; changes to it reach no other renderer.
  engine::Material& Material();
  bool HasOwnMaterial() const { return ownsMaterial_; }

  // Copies the renderer's block into `block` (an empty block when it has
  // none), so a caller can change one property and hand it back.
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  // The block itself, for a renderer that reads thousands a frame.
  const MaterialPropertyBlock& PropertyBlock() const { return block_; }
  // The read, change and write back of the two above, done on the
  // renderer's own block without copying it out and in.
  template <class Edit>
  void EditPropertyBlock(Edit&& edit) {
    edit(block_);
  }

  Color EffectiveColor(std::string_view name) const { return Effective<Color>(name); }
  float EffectiveFloat(std::string_view name) const { return Effective<float>(name); }
  Vector4 EffectiveVector(std::string_view name) const { return Effective<Vector4>(name); }
  TextureSlot EffectiveTexture(std::string_view name) const { return Effective<TextureSlot>(name); }

  std::unique_ptr<Component> Clone() const override;

 private:
  template <class T>
  T Effective(std::string_view name) const {
    const T* value = block_.Find<T>(name);
    if (value == nullptr && material_) value = material_->Find<T>(name);
    return value != nullptr ? *value : MaterialProperties::Neutral<T>();
  }

  std::shared_ptr<engine::Material> material_;
  // Whether material_ is this renderer's own copy. A template copy shares
  // the template's material until it asks for its own; a copy of a live
  // renderer that has its own gets a copy of it, as the original may change
  // its own at any time.
  bool ownsMaterial_ = false;
  MaterialPropertyBlock block_;
};

}  // namespace engine
