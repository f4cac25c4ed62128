#pragma once

#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

// Settings for a whole subtree of the interface: its alpha multiplies that
// of everything under it, and it can make the subtree unresponsive or let
// the pointer pass through it.
class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  static void Describe(ComponentTypeBuilder<CanvasGroup>& type) {
    type.Name("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Range(0, 1)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksPointer", &CanvasGroup::blocksPointer);
  }

  float alpha = 1;
  // Off: buttons and sliders below show and take presses but do nothing.
  bool interactable = true;
  // Off: the pointer passes through the subtree to what lies beneath.
  bool blocksPointer = true;
};

// Product of the alphas of the groups on the object and its ancestors.
float InheritedAlpha(const SceneObject& object);
// False when a group on the object or an ancestor is not interactable.
bool InheritedInteractable(const SceneObject& object);

}  // namespace engine
