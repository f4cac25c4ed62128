/*
 * Adds the world's component types to the registry it is given, one Add per type, and keeps no
 * state of its own. The types are passed as template arguments, so their headers are included
 * here. A new world component needs both its include and its Add line.
 */
#include "world/WorldComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "world/Block.h"
#include "world/Blocks.h"
#include "world/Grass.h"
#include "world/GrassColorRandomizer.h"
#include "world/GrassRandomScaler.h"
#include "world/GrassReactionZone.h"
#include "world/GrassSway.h"
#include "world/Grasses.h"
#include "world/ObjectPoolManager.h"
#include "world/Ore.h"
#include "world/Tree.h"

namespace game {

void RegisterWorldComponents(engine::ComponentRegistry& registry) {
  registry.Add<ObjectPoolManager>();
  registry.Add<Grass>();
  registry.Add<Grasses>();
  registry.Add<GrassColorRandomizer>();
  registry.Add<GrassRandomScaler>();
  registry.Add<GrassSway>();
  registry.Add<GrassReactionZone>();
  registry.Add<Tree>();
  registry.Add<Ore>();
  registry.Add<Block>();
  registry.Add<Blocks>();
}

}  // namespace game
