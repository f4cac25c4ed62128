#include "runner/ComponentCatalog.h"

#include "engine/EngineComponents.h"

namespace runner {

void RegisterStageComponents(engine::ComponentRegistry& registry) { engine::RegisterEngineComponents(registry); }

}  // namespace runner
