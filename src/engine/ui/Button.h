#pragma once

#include <vector>

#include "engine/ui/BoundCall.h"
#include "engine/ui/ComponentSignal.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Fires when the pointer that pressed it is released over it, if it is
// interactable then. Other components on its object that are pointer press
// or release handlers (a press effect) hear the press and the release.
class Button : public ComponentOf<Button, Selectable>, public PointerClickHandler {
 public:
  static void Describe(ComponentTypeBuilder<Button>& type) {
    DescribeSelectableFields(type.Name("Button"))
        .Traced("interactable")
        .Field("onClick", &Button::onClick).Operation("Click", &Button::Click);
  }

  Signal<>& Clicked() { return clicked_.Subscribers(); }
  // Called after the subscribers, in order, unless they destroyed the button.
  std::vector<BoundCall> onClick;

  // As if pressed and released by a pointer over it: press and release
  // handlers hear it, and it fires when active and interactable. A button
  // clicked again from inside its own subscribers or bound calls does not
  // fire again, so content that wires buttons into a loop cannot recurse.
  void Click();

  void OnPointerClick(const PointerEvent& event) override;

 private:
  ComponentSignal<> clicked_;
};

}  // namespace engine
