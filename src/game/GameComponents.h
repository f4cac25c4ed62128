#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Every component type of the game, by subsystem, for stage files to name.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
