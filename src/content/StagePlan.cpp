/*
 * Packs a place in the plan into a handle: object 2, component 0 gives index 2, generation 1.
 */
#include "content/StagePlan.h"

namespace content {

engine::Handle PlannedHandle(std::size_t object, std::size_t component) {
  return engine::Handle{static_cast<std::uint32_t>(object), static_cast<std::uint32_t>(component + 1)};
}

}  // namespace content
