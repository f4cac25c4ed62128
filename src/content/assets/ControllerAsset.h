#pragma once

#include <memory>

#include "content/JsonNode.h"
#include "engine/animation/AnimatorController.h"

namespace content {

// {"parameters": [...], "states": [...], "transitions": [...],
// "defaultState": "Idle"}; the controller's own checks are reported at the
// part they concern. Null after a problem.
std::shared_ptr<const engine::AnimatorController> ReadController(const JsonNode& definition);

}  // namespace content
