/*
 * Puts a run's counters, read from the game manager at the moment of the call, into one line of
 * text.
 */
#include "runner/Progress.h"

#include "engine/Engine.h"
#include "game/GameManager.h"
#include "stage/NavigationArrow.h"

namespace runner {

std::string ProgressLine(engine::Engine& engine, int minutes) {
  std::string line = std::to_string(minutes) + ":00";
  const game::GameManager* game = game::GameManager::Instance();
  // Without a game manager the line is still usable, "3:00  no game state", and everything below
  // can rely on the pointer.
  if (game == nullptr) return line + "  no game state";
  line += "  gold " + std::to_string(game->Gold()) + "  bag " + std::to_string(game->GetTotalPieceCount()) + "/" +
          std::to_string(game->playerStats.maxBagCapacity) + "  ore " +
          std::to_string(game->GetPieceCount(game::PieceType::Ore)) + "  speed Lv." + std::to_string(game->speedLevel) +
          "  bag Lv." + std::to_string(game->bagLevel) + "  weapon " + std::to_string(game->weaponLevel);
  // A scene without an arrow just lacks the checkpoint part.
  if (const game::NavigationArrow* arrow = game::NavigationArrow::FirstInScene(engine.GetScene())) {
    line += "  checkpoint " + std::to_string(arrow->currentCheckpointIndex) + "/" +
            std::to_string(arrow->checkpoints.size());
  }
  return line + "  key " + (game->getKey ? "yes" : "no");
}

}  // namespace runner
