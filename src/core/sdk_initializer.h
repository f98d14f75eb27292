#pragma once
// Starts the publisher SDK and remembers that it reported ready.
#include "platform/engine/component.h"

namespace lumora {

class SDKInitializer : public Component {
 public:
  static bool isOrvaneSDKReady;
  static void ResetStatics() { isOrvaneSDKReady = false; }

  void Awake() override;
  void OnEnable() override;
  static void OnOrvaneReadyEvent() { isOrvaneSDKReady = true; }

 private:
  bool started_ = false;
};

}  // namespace lumora
