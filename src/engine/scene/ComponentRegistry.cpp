/*
 * Files component types in a list kept in order of adding and finds them by name through a map of
 * positions.
 */
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void ComponentRegistry::Add(RegisteredComponent registered) {
  const std::string& name = registered.type->Name();
  if (name.empty()) throw std::logic_error("a registered component type needs a name");
  // size() is the position push_back fills below, so the first type maps to 0.
  if (!byName_.emplace(name, types_.size()).second) {
    throw std::logic_error("component type '" + name + "' is registered twice");
  }
  types_.push_back(std::move(registered));
}

const RegisteredComponent* ComponentRegistry::Find(std::string_view name) const {
  const auto found = byName_.find(name);
  return found != byName_.end() ? &types_[found->second] : nullptr;
}

}  // namespace engine
