/*
 * Adds the four stage component types to the registry it is given, so start-up code needs one call
 * for them all.
 */
#include "stage/StageComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "stage/CheckpointTrigger.h"
#include "stage/EndGate.h"
#include "stage/NavigationArrow.h"
#include "stage/ResultPopup.h"

namespace game {

void RegisterStageComponents(engine::ComponentRegistry& registry) {
  registry.Add<NavigationArrow>();
  registry.Add<CheckpointTrigger>();
  registry.Add<EndGate>();
  registry.Add<ResultPopup>();
}

}  // namespace game
