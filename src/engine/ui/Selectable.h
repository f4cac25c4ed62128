#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/BoundCall.h"
#include "engine/ui/ComponentSignal.h"

namespace engine {

// The family base of controls the player works: buttons and sliders.
class Selectable : public Component {
 public:
  bool interactable = true;

  // Its own flag and those of the canvas groups above. A control that is
  // not interactable still takes the pointer, and does nothing with it.
  bool IsInteractable() const;

 protected:
  // The settings every control type declares ahead of its own.
  template <class T>
  static ComponentTypeBuilder<T>& DescribeSelectableFields(ComponentTypeBuilder<T>& type) {
    return type.Field("interactable", &Selectable::interactable);
  }

  // A control's type that overrides this calls it first.
  void OnCreate() override { announcing_ = false; }

  // Tells the subscribers, then the bound calls unless the subscribers
  // destroyed the control. Told again meanwhile, from inside either, it
  // tells no one, so controls wired into a loop cannot recurse.
  template <class... Args>
  void Announce(ComponentSignal<Args...>& signal, const std::vector<BoundCall>& calls,
                const OperationArgument* argument, Args... args) {
    if (announcing_) return;
    announcing_ = true;
    const Ref<Selectable> self(this);
    signal.Emit(args...);
    if (OutlivedSubscribers(self)) InvokeBoundCalls(calls, argument);
    // A bound call may have torn the control down too.
    if (self) announcing_ = false;
  }

 private:
  // False when they destroyed the control, or outside a frame tore it down.
  static bool OutlivedSubscribers(const Ref<Selectable>& control);

  bool announcing_ = false;
};

}  // namespace engine
