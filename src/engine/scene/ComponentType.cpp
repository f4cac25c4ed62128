/*
 * Looks up a type's fields and operations by exact name with a linear scan, giving null when none
 * matches.
 */
#include "engine/scene/ComponentType.h"

namespace engine {

const FieldDeclaration* ComponentType::FindField(std::string_view name) const {
  for (const FieldDeclaration& field : fields_) {
    // If a name occurs twice, the first in the list wins.
    if (field.schema.name == name) return &field;
  }
  return nullptr;
}

const Operation* ComponentType::FindOperation(std::string_view name) const {
  for (const Operation& operation : operations_) {
    if (operation.name == name) return &operation;
  }
  return nullptr;
}

}  // namespace engine
