#include "core/sdk_initializer.h"

#include "platform/outside/outside_services.h"

namespace lumora {

bool SDKInitializer::isOrvaneSDKReady = false;

void SDKInitializer::Awake() { PublisherSdk().OnReadyEvent.Add([] { OnOrvaneReadyEvent(); }, this); }

void SDKInitializer::OnEnable() {
  if (started_) return;
  started_ = true;
  PublisherSdk().Init(nullptr);
}

}  // namespace lumora
