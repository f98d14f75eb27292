#include "monetization/ads_manager.h"

namespace lumora {

int AdsManager::initCount = 0;
void AdsManager::Init() { ++initCount; }

}  // namespace lumora
