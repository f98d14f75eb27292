#pragma once
// The keeper's phase; only PlayerManager writes it.

namespace lumora {

enum class GamePhase {
  NORMAL = 0,       // the drag control moves the keeper
  HUNTING = 1,      // a hunt runs; the keeper stands and faces the target
  END_HUNTING = 2,  // a hunt has just ended; lasts until the next frame tick
  LOCKED = 3,       // the keeper stands still (a panel, a purchase, a victory, a respawn)
};

}  // namespace lumora
