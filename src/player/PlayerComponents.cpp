#include "player/PlayerComponents.h"

#include "engine/scene/ComponentRegistry.h"

namespace game {

void RegisterPlayerComponents([[maybe_unused]] engine::ComponentRegistry& registry) {
}

}  // namespace game
