#include "ui/ui_manager.h"

namespace lumora {

void UIManager::UpdateFullResources(InventoryManager*) { ++resourcesRefreshCount; }
void UIManager::FadeOutBlackScreen() { ++blackScreenFadeCount; }

}  // namespace lumora
