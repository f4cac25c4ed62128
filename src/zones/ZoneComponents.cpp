#include "zones/ZoneComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "zones/PlayerUpgradeManager.h"
#include "zones/UpgradeZone.h"

namespace game {

void RegisterZoneComponents(engine::ComponentRegistry& registry) {
  registry.Add<PlayerUpgradeManager>();
  registry.Add<UpgradeZone>();
}

}  // namespace game
