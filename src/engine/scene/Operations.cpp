#include "engine/scene/Operations.h"

#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

int CallOperation(SceneObject& object, std::string_view name, const OperationArgument& argument) {
  if (object.IsPendingDestroy()) return 0;
  // An operation may add components to the object, so walk a snapshot and
  // re-check each one is still there.
  std::vector<Ref<Component>> targets;
  for (const auto& component : object.Components()) {
    if (component->Type().FindOperation(name) != nullptr) targets.emplace_back(component.get());
  }
  int called = 0;
  for (const Ref<Component>& target : targets) {
    Component* component = target.Get();
    if (component == nullptr || object.IsPendingDestroy()) continue;
    component->Type().FindOperation(name)->invoke(*component, argument);
    ++called;
  }
  return called;
}

bool DeclaresOperation(const SceneObject& object, std::string_view name) {
  for (const auto& component : object.Components()) {
    if (component->Type().FindOperation(name) != nullptr) return true;
  }
  return false;
}

}  // namespace engine
