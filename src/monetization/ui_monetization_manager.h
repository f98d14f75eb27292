#pragma once
// Rewarded offers and the welcome-back popup. What the start-up calls: the popup offering
// the offline income or the income with its bonus.
#include <functional>
#include <optional>

#include "platform/engine/component.h"

namespace lumora {

class UIMonetizationManager : public Component {
 public:
  struct WelcomeBackOffer {
    int offlineIncome = 0;
    int bonusIncome = 0;
    std::function<void(int)> claimAllGold;
  };
  void ShowWelcomeBackPopup(int offlineIncome, int bonusIncome, std::function<void(int)> claimAllGold);

  std::optional<WelcomeBackOffer> lastWelcomeBack;
  int welcomeBackCount = 0;
};

}  // namespace lumora
