#pragma once
// Rewarded offers and the welcome-back popup. What the start-up calls: the popup offering
// the offline income or the income with its bonus. What the boat panel calls: the extra-cash
// offer, recorded here until the rewarded panels arrive; nothing is granted meanwhile.
#include <array>
#include <functional>
#include <optional>

#include "platform/engine/component.h"

namespace lumora {

class UIMonetizationManager : public Component {
 public:
  // Caps of the extra-cash offer, indexed by the number of unlocked enclosures + 1.
  static constexpr std::array<int, 27> EXTRA_CASH_MAX_VALUES{
      0,      1000,    1000,    3000,    10000,   20000,   30000,   40000,   60000,
      120000, 200000,  300000,  350000,  400000,  500000,  600000,  700000,  800000,
      900000, 1000000, 1100000, 1200000, 1300000, 1400000, 1500000, 1600000, 1700000};

  struct WelcomeBackOffer {
    int offlineIncome = 0;
    int bonusIncome = 0;
    std::function<void(int)> claimAllGold;
  };
  void ShowWelcomeBackPopup(int offlineIncome, int bonusIncome, std::function<void(int)> claimAllGold);

  struct ExtraCashOffer {
    int goldAmmount = 0;
    std::function<void()> action;  // the caller's reward, run only when a video is watched
  };
  void ShowExtraCashPanel(int goldAmmount, std::function<void()> action);

  std::optional<WelcomeBackOffer> lastWelcomeBack;
  int welcomeBackCount = 0;
  std::optional<ExtraCashOffer> lastExtraCash;
  int extraCashCount = 0;
};

}  // namespace lumora
