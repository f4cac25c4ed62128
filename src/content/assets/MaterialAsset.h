#pragma once

#include <memory>
#include <string>

#include "content/JsonNode.h"
#include "content/assets/AssetLibrary.h"
#include "engine/render/Material.h"

namespace content {

// {"shader": "Standard", "colors": {...}, "floats": {...}, "vectors": {...},
// "textures": {"_MainTex": {"picture": "grass", "offset": [0, 0], "scale": [1, 1]}}};
// pictures are looked up among those already read. Null after a problem.
std::shared_ptr<engine::Material> ReadMaterial(const std::string& name, const JsonNode& definition,
                                               const AssetLibrary& assets);

}  // namespace content
