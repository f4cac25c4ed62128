#pragma once

#include <memory>

#include "content/JsonNode.h"
#include "engine/render/Mesh.h"

namespace content {

// {"primitive": "box", "size": [1, 1, 1]} and the other primitive shapes;
// null after reporting a problem.
std::shared_ptr<const engine::Mesh> ReadMesh(const JsonNode& definition);

}  // namespace content
