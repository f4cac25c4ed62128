/*
 * Declares the registration entry point, needing only the registry's forward declaration.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterPlayerComponents(engine::ComponentRegistry& registry);

}  // namespace game
