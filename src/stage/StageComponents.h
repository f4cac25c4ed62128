/*
 * Declares the stage registration call; the registry is only forward-declared here.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterStageComponents(engine::ComponentRegistry& registry);

}  // namespace game
