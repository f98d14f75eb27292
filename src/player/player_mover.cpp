#include "player/player_mover.h"

namespace lumora {
Event<> PlayerMover::onDisableCrossPromoWhenMoving;
}
