#include "engine/ui/BoundCall.h"

#include "engine/scene/Operations.h"

namespace engine {

void InvokeBoundCalls(const std::vector<BoundCall>& calls, const OperationArgument* argument) {
  // A call may rewire the list it came from: walk a copy.
  const std::vector<BoundCall> snapshot = calls;
  for (const BoundCall& call : snapshot) {
    if (SceneObject* target = call.target.Get()) {
      CallOperation(*target, call.operation, argument != nullptr ? *argument : call.argument);
    }
  }
}

}  // namespace engine
