#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "content/assets/AssetFolder.h"
#include "content/assets/TinyGltf.h"

namespace content {

// A model file with everything it reads beside it (buffers), refused past
// this many bytes in all.
inline constexpr std::uintmax_t kLargestModel = 32u * 1024u * 1024u;

// A glTF 2.0 file (binary .glb or JSON .gltf, told apart by their first
// bytes) read with its buffers, which may be embedded, in the .glb's binary
// chunk, or files inside the stage's folder named relative to the model.
// Images are kept as their encoded bytes (or, for a file, its uri) until a
// mesh asks for one.
struct GltfFile {
  std::optional<tinygltf::Model> model;
  std::string problem;
};

// `path` is the model's path relative to the folder, as the stage wrote it.
GltfFile ReadGltfFile(const AssetFolder& folder, const std::string& path);

// The file a uri in the model at `modelPath` names, with the folder's rules
// for asset files.
AssetFolder::Resolved ResolveBeside(const AssetFolder& folder, const std::string& modelPath, const std::string& uri);

}  // namespace content
