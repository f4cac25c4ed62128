/*
 * Delegates to the engine's and the game's own registration functions, in that order.
 */
#include "runner/ComponentCatalog.h"

#include "engine/EngineComponents.h"
#include "game/GameComponents.h"

namespace runner {

void RegisterStageComponents(engine::ComponentRegistry& registry) {
  engine::RegisterEngineComponents(registry);
  game::RegisterGameComponents(registry);
}

}  // namespace runner
