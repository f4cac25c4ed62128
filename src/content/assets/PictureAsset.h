#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "content/JsonNode.h"
#include "content/assets/AssetFolder.h"
#include "engine/render/Picture.h"

namespace content {

// {"file": "ui/gold.png", "width": 64, "height": 64} or
// {"color": [r, g, b, a], "width": 1, "height": 1}; null after a problem.
std::shared_ptr<const engine::Picture> ReadPicture(const std::string& name, const JsonNode& definition,
                                                   const AssetFolder& folder);

struct AssetFile {
  std::string path;             // as written, relative to the stage's folder
  std::filesystem::path where;  // resolved
};
// The file a "file" member names, checked to lie inside the folder; nothing
// after reporting why it may not be used.
std::optional<AssetFile> ReadAssetFile(const JsonNode& file, const AssetFolder& folder);

}  // namespace content
