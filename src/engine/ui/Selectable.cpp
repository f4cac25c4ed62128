/*
 * Decides whether a control may act and whether it outlived its subscribers.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && InheritedInteractable(Object()); }

bool Selectable::OutlivedSubscribers(const Ref<Selectable>& control) {
  const Selectable* alive = control.Get();
  // A control awaiting destruction can still resolve, so both are checked.
  return alive != nullptr && !alive->Object().IsPendingDestroy();
}

}  // namespace engine
