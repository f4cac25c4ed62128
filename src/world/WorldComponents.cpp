#include "world/WorldComponents.h"

#include "engine/scene/ComponentRegistry.h"

namespace game {

void RegisterWorldComponents([[maybe_unused]] engine::ComponentRegistry& registry) {
}

}  // namespace game
