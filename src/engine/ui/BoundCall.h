#pragma once

#include <string>
#include <vector>

#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"

namespace engine {

// A named operation on an object, called when a control fires: how content
// wires a button to the game without code.
struct BoundCall {
  Ref<SceneObject> target;
  std::string operation;
  OperationArgument argument;
};

// Calls each in turn; a target that is gone is skipped. With `argument`
// each call gets it in place of its own.
void InvokeBoundCalls(const std::vector<BoundCall>& calls, const OperationArgument* argument = nullptr);

}  // namespace engine
