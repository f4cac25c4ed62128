#pragma once

namespace game {

// The character's walking speed and bag size, as the current levels give
// them; the game state owns the one copy.
struct PlayerStats {
  float moveSpeed = 2;     // world units a second
  int maxBagCapacity = 30;  // Block and Wood pieces
};

}  // namespace game
