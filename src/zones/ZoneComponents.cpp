/*
 * Registers the eight component types of the zones in the registry it is given. Each Add names a
 * class, so a new zone component needs both its header above and its own line in the function.
 */
#include "zones/ZoneComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "zones/BridgeBuilderZone.h"
#include "zones/ChestTrigger.h"
#include "zones/KeyJedanTrigger.h"
#include "zones/MoneybagTrigger.h"
#include "zones/PlayerUpgradeManager.h"
#include "zones/SellingZone.h"
#include "zones/UpgradeZone.h"
#include "zones/WeaponJedanTrigger.h"

namespace game {

void RegisterZoneComponents(engine::ComponentRegistry& registry) {
  registry.Add<PlayerUpgradeManager>();
  registry.Add<UpgradeZone>();
  registry.Add<SellingZone>();
  registry.Add<BridgeBuilderZone>();
  registry.Add<WeaponJedanTrigger>();
  registry.Add<KeyJedanTrigger>();
  registry.Add<MoneybagTrigger>();
  registry.Add<ChestTrigger>();
}

}  // namespace game
