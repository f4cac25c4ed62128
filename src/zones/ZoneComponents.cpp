#include "zones/ZoneComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "zones/BridgeBuilderZone.h"
#include "zones/PlayerUpgradeManager.h"
#include "zones/SellingZone.h"
#include "zones/UpgradeZone.h"

namespace game {

void RegisterZoneComponents(engine::ComponentRegistry& registry) {
  registry.Add<PlayerUpgradeManager>();
  registry.Add<UpgradeZone>();
  registry.Add<SellingZone>();
  registry.Add<BridgeBuilderZone>();
}

}  // namespace game
