#pragma once

#include "engine/scene/Component.h"

namespace engine {

// The family base of controls the player works: buttons and sliders.
class Selectable : public Component {
 public:
  bool interactable = true;

  // Its own flag and those of the canvas groups above. A control that is
  // not interactable still takes the pointer, and does nothing with it.
  bool IsInteractable() const;
};

}  // namespace engine
