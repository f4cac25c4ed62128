#pragma once

#include "content/StageLoader.h"
#include "content/StagePlan.h"

namespace engine {
class Engine;
}

namespace content {

// Makes a checked stage: settings applied, templates and objects made
// dormant in plan order with their components, every field written once all
// of them exist (references become handles), then each scene root awakened
// in file order.
BuiltStage BuildStage(const StagePlan& plan, engine::Engine& engine);

}  // namespace content
