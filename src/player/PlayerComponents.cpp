/*
 * Makes the player's component types known to the engine's registry, one Add call for each type. A
 * new player component needs its own include and Add line here.
 */
#include "player/PlayerComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "player/AttackRangeTrigger.h"
#include "player/Bag.h"
#include "player/ControllerRangeTrigger.h"
#include "player/PlayerAttack.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/SmallBlock.h"

namespace game {

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
  registry.Add<PlayerMovement>();
  registry.Add<SmallBlock>();
  registry.Add<Bag>();
  registry.Add<PlayerAttack>();
  registry.Add<AttackRangeTrigger>();
  registry.Add<PlayerController>();
  registry.Add<ControllerRangeTrigger>();
}

}  // namespace game
