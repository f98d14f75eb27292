#pragma once
// The tutorial: what the debug key T, the pads and the travel panel call. It only counts
// the calls until the tutorial itself joins.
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
  void HideAllHands() { ++hideAllHandsCount; }
  // A hunt has started: the tutorial's elephant-catching step reacts here once it joins.
  void TriggerElephantCatchHunting() {}
  int nextStepCount = 0;
  int reachPlatformToBuyCount = 0;
  int hideAllHandsCount = 0;
};

}  // namespace lumora
