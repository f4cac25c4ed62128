/*
 * Ends the game when the player enters while getKey is set; triggered is set before EndGame, so
 * another entry cannot call it again.
 */
#include "stage/EndGate.h"

#include "game/GameManager.h"
#include "game/SceneTags.h"

namespace game {

void EndGate::Describe(engine::ComponentTypeBuilder<EndGate>& type) {
  type.Name("EndGate").Field("triggered", &EndGate::triggered).Traced("triggered");
}

void EndGate::OnTriggerEnter(engine::Collider& other) {
  if (triggered || !IsPlayer(other)) return;
  GameManager* game = GameManager::Instance();
  if (game == nullptr || !game->getKey) return;
  triggered = true;
  game->EndGame();
}

}  // namespace game
