/*
 * Records the latest offer of each kind and counts the requests. A new offer overwrites the
 * previous one, and its callback is stored here without being run.
 */
#include "monetization/ui_monetization_manager.h"

namespace lumora {

void UIMonetizationManager::ShowWelcomeBackPopup(int offlineIncome, int bonusIncome,
                                                 std::function<void(int)> claimAllGold) {
  ++welcomeBackCount;
  lastWelcomeBack = WelcomeBackOffer{offlineIncome, bonusIncome, std::move(claimAllGold)};
}

void UIMonetizationManager::ShowExtraCashPanel(int goldAmmount, std::function<void()> action) {
  ++extraCashCount;
  lastExtraCash = ExtraCashOffer{goldAmmount, std::move(action)};
}

}  // namespace lumora
