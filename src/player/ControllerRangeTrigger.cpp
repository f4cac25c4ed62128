/*
 * Keeps a PlayerController's target list in step with a trigger volume. OnSetUp finds the
 * controller once; enter and leave events then pass tagged objects to AddToAttackRange and
 * RemoveFromAttackRange.
 */
#include "player/ControllerRangeTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/SceneTags.h"

namespace game {

void ControllerRangeTrigger::Describe(engine::ComponentTypeBuilder<ControllerRangeTrigger>& type) {
  type.Name("ControllerRangeTrigger").State("playerController", &ControllerRangeTrigger::playerController_);
}

// Searching up through the parents lets the volume sit on a child object. If no controller is
// found, both trigger handlers do nothing.
void ControllerRangeTrigger::OnSetUp() { playerController_ = Object().GetComponentInParent<PlayerController>(); }

void ControllerRangeTrigger::OnTriggerEnter(engine::Collider& other) {
  PlayerController* controller = playerController_.Get();
  if (controller != nullptr && HasHarvestableTag(other.Object())) controller->AddToAttackRange(other.Object());
}

// Uses the same tag test as entering, so additions and removals match.
void ControllerRangeTrigger::OnTriggerLeave(engine::Collider& other) {
  PlayerController* controller = playerController_.Get();
  if (controller != nullptr && HasHarvestableTag(other.Object())) controller->RemoveFromAttackRange(other.Object());
}

}  // namespace game
