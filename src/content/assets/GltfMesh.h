#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "content/assets/AssetFolder.h"
#include "engine/render/Mesh.h"

namespace content {

// Enough for any model a phone draws many of; more would only cost memory.
inline constexpr std::size_t kMostModelVertices = 65536;
inline constexpr std::size_t kMostModelTriangles = 131072;

// One mesh of a glTF file, all its primitives merged, in the object's local
// space: the nodes' transforms are not applied. glTF's frame is
// right-handed and the engine's left-handed, both y up with the model's
// front along +z, so x is mirrored and each triangle's corners reversed.
struct GltfMesh {
  std::shared_ptr<const engine::Mesh> mesh;
  std::string problem;
  bool aboutTheName = false;  // the file has no mesh of the name asked for
};

// `meshName` picks one of the file's meshes; without it the file must hold
// exactly one.
GltfMesh ReadGltfMesh(const AssetFolder& folder, const std::string& path, const std::optional<std::string>& meshName);

}  // namespace content
