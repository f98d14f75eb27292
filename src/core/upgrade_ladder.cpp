/*
 * Prices the levels of an upgrade and carries out a purchase. Buy asks Affordable, which asks
 * Price, so a bought-out ladder, a missing inventory or too little gold all stop it before
 * anything changes.
 */
#include "core/upgrade_ladder.h"

#include <algorithm>
#include <climits>

#include "core/inventory_manager.h"
#include "platform/engine/engine.h"
#include "platform/outside/haptics.h"
#include "platform/outside/outside_services.h"
#include "platform/store/stored_settings.h"
#include "ui/audio_manager.h"

namespace lumora {

int UpgradeLadder::Price(int level) const {
  if (prices_.empty() || level < 0) return prices_.empty() ? -1 : prices_.front();
  int last = static_cast<int>(prices_.size()) - 1;
  if (level > last) return top_ == Top::Ends ? -1 : prices_.back();
  return prices_[static_cast<size_t>(level)];
}

int UpgradeLadder::LastLevel() const { return top_ == Top::Ends ? static_cast<int>(prices_.size()) : INT_MAX; }

bool UpgradeLadder::Affordable(const InventoryManager* inventory, int level) const {
  int price = Price(level);
  // The sign test comes first because CanAfford would accept the -1 of a bought-out ladder.
  return price >= 0 && inventory && inventory->CanAfford(price, ResourceType::GOLD);
}

bool UpgradeLadder::Buy(InventoryManager* inventory, int& level, const std::string& levelKey,
                        const std::function<void()>& raise) const {
  if (!Affordable(inventory, level)) return false;
  {
    auto move = Settings().BeginMove();
    // Paid before the level rises, as Price reads the old level.
    inventory->ConsumeResource(Price(level), ResourceType::GOLD);
    // The cap keeps a repeating ladder at INT_MAX from overflowing; an ending one with three
    // prices goes from 2 to 3, its last.
    level = std::min(level, LastLevel() - 1) + 1;
    Settings().SetInt(levelKey, level);
    if (raise) raise();
  }
  if (AudioManager::instance) AudioManager::instance->Play("Upgrade");
  HapticsService().LightTap();
  return true;
}

}  // namespace lumora
