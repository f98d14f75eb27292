#include "visitors/ui_boat_manager.h"

namespace lumora {

void UIBoatManager::InitRender(int, int, int, int, int) {}
void UIBoatManager::InitButtons(std::function<void()>, std::function<void()>) {}
void UIBoatManager::SetMaxNumberOfVisitors(int) {}
void UIBoatManager::SetMaxNumberOfVisitorsUgpradePrice(int) {}
void UIBoatManager::SetVisitorSpeedFactor(int, int) {}
void UIBoatManager::SetVisitorSpeedFactorUpgradePrice(int) {}
void UIBoatManager::SetVisitorSpeedFactorUpgradePrice(const std::string&) {}
void UIBoatManager::ClosePanelBoat() {}
bool UIBoatManager::IsShown() const { return false; }
void UIBoatManager::RefreshInteractable() {}

}  // namespace lumora
