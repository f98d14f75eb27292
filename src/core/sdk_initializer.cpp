/*
 * Listens for the publisher SDK's ready event in Awake, before OnEnable starts the SDK, so that
 * the report can't be missed.
 */
#include "core/sdk_initializer.h"

#include "platform/engine/shared_state.h"
#include "platform/outside/outside_services.h"

namespace lumora {

bool SDKInitializer::isOrvaneSDKReady = false;
[[maybe_unused]] const bool sDKInitializerResets = SharedState::Register(&SDKInitializer::ResetStatics);

void SDKInitializer::Awake() {
  PublisherSdk().OnReadyEvent.Add([] { OnOrvaneReadyEvent(); }, this);
}

void SDKInitializer::OnEnable() {
  // Enabling the component again must not start the SDK twice.
  if (started_) return;
  started_ = true;
  PublisherSdk().Init(nullptr);
}

}  // namespace lumora
