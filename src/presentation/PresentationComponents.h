/*
 * Declares the single call that registers the presentation components.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterPresentationComponents(engine::ComponentRegistry& registry);

}  // namespace game
