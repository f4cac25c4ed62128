/*
 * Looks an asset up by kind and name: the kind picks one of the library's maps, and one shared
 * template searches it and wraps the found pointer, or gives nothing.
 */
#include "content/assets/AssetLibrary.h"

namespace content {

namespace {

template <class Pointer>
std::optional<engine::AssetValue> FindIn(const std::map<std::string, Pointer, std::less<>>& assets,
                                         std::string_view name) {
  // The maps' std::less<> compares the view with the stored keys directly, so no std::string is
  // built.
  const auto found = assets.find(name);
  if (found == assets.end()) return std::nullopt;
  return engine::AssetValue(found->second);
}

}  // namespace

std::optional<engine::AssetValue> AssetLibrary::Find(engine::AssetKind kind, std::string_view name) const {
  switch (kind) {
    case engine::AssetKind::Mesh: return FindIn(meshes, name);
    case engine::AssetKind::Material: return FindIn(materials, name);
    case engine::AssetKind::Picture: return FindIn(pictures, name);
    case engine::AssetKind::SoundClip: return FindIn(sounds, name);
    case engine::AssetKind::AnimatorController: return FindIn(controllers, name);
  }
  return std::nullopt;
}

}  // namespace content
