#pragma once
// The keeper's drag control: what the start-up and the debug key K reach.
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace lumora {

class PlayerMover : public Component {
 public:
  // Raised at every touch-down handled by the mover.
  static Event<> onDisableCrossPromoWhenMoving;
  static void ResetStatics() { onDisableCrossPromoWhenMoving.RemoveAll(); }

  void ToggleCartMode() { inCart = !inCart; }
  bool inCart = false;
};

}  // namespace lumora
