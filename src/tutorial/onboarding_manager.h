#pragma once
// The tutorial: what the debug key T calls.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class OnboardingManager : public Component {
 public:
  static Ref<OnboardingManager> instance;
  static void ResetStatics() { instance.Reset(); }

  void Awake() override { instance = this; }
  void NextStep() { ++nextStepCount; }
  void CompleteReachPlatformToBuy() { ++reachPlatformToBuyCount; }
  int nextStepCount = 0;
  int reachPlatformToBuyCount = 0;
};

}  // namespace lumora
