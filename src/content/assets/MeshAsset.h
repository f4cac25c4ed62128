#pragma once

#include <memory>

#include "content/JsonNode.h"
#include "content/assets/AssetFolder.h"
#include "engine/render/Mesh.h"

namespace content {

// {"primitive": "box", "size": [1, 1, 1]} and the other primitive shapes,
// or {"file": "models/tree.glb", "mesh": "Trunk"} from a glTF file; null
// after reporting a problem.
std::shared_ptr<const engine::Mesh> ReadMesh(const JsonNode& definition, const AssetFolder& folder);

}  // namespace content
