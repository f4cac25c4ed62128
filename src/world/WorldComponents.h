/*
 * Declares the registration call, with the registry only forward-declared to keep includes light.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterWorldComponents(engine::ComponentRegistry& registry);

}  // namespace game
