/*
 * Declares the single call that registers the zones' component types.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterZoneComponents(engine::ComponentRegistry& registry);

}  // namespace game
