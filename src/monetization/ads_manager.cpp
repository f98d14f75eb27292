/*
 * Counts Init calls in a static that ResetStatics, registered during static initialisation,
 * zeroes.
 */
#include "monetization/ads_manager.h"
#include "platform/engine/shared_state.h"

namespace lumora {

int AdsManager::initCount = 0;
[[maybe_unused]] const bool adsManagerResets = SharedState::Register(&AdsManager::ResetStatics);
void AdsManager::Init() { ++initCount; }

}  // namespace lumora
