#pragma once
// The HUD. What the start-up and the inventory call of it: refreshing the counters and
// fading out the black screen. The counters, panels and animations come with the interface.
#include "platform/engine/component.h"

namespace lumora {

class InventoryManager;

class UIManager : public Component {
 public:
  void UpdateFullResources(InventoryManager* inventoryManager);
  void FadeOutBlackScreen();

  int resourcesRefreshCount = 0;
  int blackScreenFadeCount = 0;
};

}  // namespace lumora
