/*
 * Registers the game's component types in one call: the game state and the buff zone directly, the
 * others through one function for each subsystem, so a new subsystem needs its own call here.
 */
#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/BuffZoneTrigger.h"
#include "game/GameManager.h"
#include "player/PlayerComponents.h"
#include "presentation/PresentationComponents.h"
#include "stage/StageComponents.h"
#include "world/WorldComponents.h"
#include "zones/ZoneComponents.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Add<GameManager>();
  registry.Add<BuffZoneTrigger>();
  RegisterPlayerComponents(registry);
  RegisterWorldComponents(registry);
  RegisterPresentationComponents(registry);
  RegisterZoneComponents(registry);
  RegisterStageComponents(registry);
}

}  // namespace game
