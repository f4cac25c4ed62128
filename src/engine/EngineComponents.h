#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Adds every component type the engine offers content, in a fixed order.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
