#include "engine/ui/InterfaceSystem.h"

namespace engine {

void InterfaceSystem::DeliverPointerEvents() {}

}  // namespace engine
