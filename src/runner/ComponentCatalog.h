#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace runner {

// Every component type a stage file may name: the engine's, then the game's.
// The loader, `check` and `describe` all read this one list.
void RegisterStageComponents(engine::ComponentRegistry& registry);

}  // namespace runner
