#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/animation/AnimatorController.h"
#include "engine/audio/SoundClip.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Picture.h"
#include "engine/scene/FieldType.h"
#include "engine/scene/FieldValue.h"

namespace content {

// The assets a stage file declares, by name. Fields name them; the loader
// hands the shared pointers to the components.
struct AssetLibrary {
  std::map<std::string, std::shared_ptr<const engine::Mesh>, std::less<>> meshes;
  std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> materials;
  std::map<std::string, std::shared_ptr<const engine::Picture>, std::less<>> pictures;
  std::map<std::string, std::shared_ptr<const engine::SoundClip>, std::less<>> sounds;
  std::map<std::string, std::shared_ptr<const engine::AnimatorController>, std::less<>> controllers;

  // The asset of that kind and name, or nothing.
  std::optional<engine::AssetValue> Find(engine::AssetKind kind, std::string_view name) const;
};

}  // namespace content
