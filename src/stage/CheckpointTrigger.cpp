/*
 * Looks up the scene's first running arrow each time the player enters and hands it this object;
 * without an arrow the entry is dropped.
 */
#include "stage/CheckpointTrigger.h"

#include "game/SceneTags.h"
#include "stage/NavigationArrow.h"

namespace game {

void CheckpointTrigger::Describe(engine::ComponentTypeBuilder<CheckpointTrigger>& type) {
  type.Name("CheckpointTrigger");
}

void CheckpointTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  if (NavigationArrow* arrow = NavigationArrow::FirstInScene(GetScene())) arrow->ReachCheckpoint(&Object());
}

}  // namespace game
