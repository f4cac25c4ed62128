/*
 * Works out inherited group settings by walking from an object up through its ancestors, itself
 * included. Each query walks afresh and stores nothing, so a changed group counts from the next
 * query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

namespace engine {

float InheritedAlpha(const SceneObject& object) {
  float alpha = 1;
  for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
    if (const auto* group = at->GetComponent<CanvasGroup>()) alpha *= group->alpha;
  }
  return alpha;
}

bool InheritedInteractable(const SceneObject& object) {
  for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
    const auto* group = at->GetComponent<CanvasGroup>();
    if (group != nullptr && !group->interactable) return false;
  }
  return true;
}

}  // namespace engine
