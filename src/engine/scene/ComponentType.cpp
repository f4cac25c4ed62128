#include "engine/scene/ComponentType.h"

namespace engine {

const Operation* ComponentType::FindOperation(std::string_view name) const {
  for (const Operation& operation : operations_) {
    if (operation.name == name) return &operation;
  }
  return nullptr;
}

}  // namespace engine
