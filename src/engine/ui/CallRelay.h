#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/BoundCall.h"

namespace engine {

// Passes a call on to other objects. A clip event reaches only the
// components of its animator's object, so an effect whose animation must
// tell the game something ("pay now", "done") calls Relay with an index
// here, and the bound call at that index goes where the author wired it.
class CallRelay : public ComponentOf<CallRelay> {
 public:
  static void Describe(ComponentTypeBuilder<CallRelay>& type) {
    type.Name("CallRelay").Field("calls", &CallRelay::calls).Operation("Relay", &CallRelay::Relay);
  }

  std::vector<BoundCall> calls;

  // An index the list does not have is logged and calls nothing.
  void Relay(int index);
};

}  // namespace engine
