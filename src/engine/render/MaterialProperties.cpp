/*
 * Edits a texture property one part at a time: each setter goes through SlotFor, so the parts it
 * does not set keep their values.
 */
#include "engine/render/MaterialProperties.h"

namespace engine {

// The reference points into the map's own entry, so it must not be used after Clear() or after the
// name is given another kind.
TextureSlot& MaterialProperties::SlotFor(std::string_view name) {
  const auto found = values_.find(name);
  if (found != values_.end()) {
    if (auto* slot = std::get_if<TextureSlot>(&found->second)) return *slot;
    found->second = TextureSlot();
    return std::get<TextureSlot>(found->second);
  }
  return std::get<TextureSlot>(values_.emplace(std::string(name), TextureSlot()).first->second);
}

void MaterialProperties::SetTexture(std::string_view name, std::shared_ptr<const Picture> picture) {
  SlotFor(name).picture = std::move(picture);
}

void MaterialProperties::SetTextureOffset(std::string_view name, const Vector2& offset) {
  SlotFor(name).offset = offset;
}

void MaterialProperties::SetTextureScale(std::string_view name, const Vector2& scale) { SlotFor(name).scale = scale; }

}  // namespace engine
