/*
 * Turns a pointer click into the clicked signal and bound calls while interactable.
 */
#include "engine/ui/Button.h"

#include "engine/Engine.h"

namespace engine {

void Button::Click() { GetEngine().GetInterface().SimulateClick(Object()); }

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) Announce(clicked_, onClick, nullptr);
}

}  // namespace engine
