#include "world/WorldComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "world/Grass.h"
#include "world/Grasses.h"
#include "world/ObjectPoolManager.h"

namespace game {

void RegisterWorldComponents([[maybe_unused]] engine::ComponentRegistry& registry) {
  registry.Add<ObjectPoolManager>();
  registry.Add<Grass>();
  registry.Add<Grasses>();
}

}  // namespace game
