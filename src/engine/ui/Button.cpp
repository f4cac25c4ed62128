#include "engine/ui/Button.h"

#include "engine/Engine.h"

namespace engine {

void Button::Click() { GetEngine().GetInterface().SimulateClick(Object()); }

void Button::OnPointerClick(const PointerEvent&) {
  if (!IsInteractable()) return;
  clicked_.Emit();
  InvokeBoundCalls(onClick);
}

}  // namespace engine
