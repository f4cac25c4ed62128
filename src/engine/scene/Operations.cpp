#include "engine/scene/Operations.h"

#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

int CallOperation(SceneObject& object, std::string_view name, const OperationArgument& argument) {
  if (object.IsPendingDestroy()) return 0;
  // Mostly one component answers (a clip event's handler): that needs no
  // list, so the call allocates nothing.
  Component* only = nullptr;
  const Operation* onlyOperation = nullptr;
  int answering = 0;
  for (const auto& component : object.Components()) {
    const Operation* operation = component->Type().FindOperation(name);
    if (operation == nullptr) continue;
    only = component.get();
    onlyOperation = operation;
    ++answering;
  }
  if (answering <= 1) {
    if (only != nullptr) onlyOperation->invoke(*only, argument);
    return answering;
  }
  // An operation may add or destroy components of the object, so walk a
  // snapshot and re-check each one is still there. Types live for the whole
  // run, so the operation found once stays valid.
  struct Target {
    Ref<Component> component;
    const Operation* operation;
  };
  std::vector<Target> targets;
  for (const auto& component : object.Components()) {
    if (const Operation* operation = component->Type().FindOperation(name)) {
      targets.push_back({Ref<Component>(component.get()), operation});
    }
  }
  int called = 0;
  for (const Target& target : targets) {
    Component* component = target.component.Get();
    if (component == nullptr || object.IsPendingDestroy()) continue;
    target.operation->invoke(*component, argument);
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
