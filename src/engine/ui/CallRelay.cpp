/*
 * Runs one bound call picked by its index in the list, after checking that index against the
 * list's size.
 */
#include "engine/ui/CallRelay.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Operations.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void CallRelay::Relay(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= calls.size()) {
    GetLog().Warning("CallRelay on " + Object().Path() + ": no call at index " + std::to_string(index) + " of " +
                     std::to_string(calls.size()));
    return;
  }
  // The call may rewire the list it came from.
  const BoundCall call = calls[static_cast<std::size_t>(index)];
  // A target that is gone is passed over without a log line, unlike a bad index.
  if (SceneObject* target = call.target.Get()) CallOperation(*target, call.operation, call.argument);
}

}  // namespace engine
