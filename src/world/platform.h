#pragma once
// A purchase pad. What the world manager's start-up calls of it: its bought callbacks, its
// own start-up and the check of whether it may be offered.
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace lumora {

class Platform : public Component {
 public:
  Event<Platform*> onPlatformBought;
  void InitPlatform() { ++initCount; }
  void CheckReachable() { ++reachCheckCount; }

  int initCount = 0;
  int reachCheckCount = 0;
};

}  // namespace lumora
