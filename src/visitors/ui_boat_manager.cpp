/*
 * Runs the boat's upgrade panel, keeping each upgrade button usable only while its upgrade is
 * affordable and below its top. InitButtons attaches the callers' upgrade callbacks; InitRender
 * finds the managers, locks the player's movement and fills in the numbers. Nothing is bought
 * here: new values come in through the setters, which update the stored prices and speeds that the
 * button checks read. ClosePanelBoat resets the game phase, hides the panel and tells the
 * tutorial, if there is one.
 */
#include "visitors/ui_boat_manager.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/inventory_manager.h"
#include "localization/i18n.h"
#include "monetization/ui_monetization_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "player/player_manager.h"
#include "tutorial/onboarding_manager.h"
#include "ui/panel_bindings.h"
#include "ui/ui_manager.h"
#include "world/biome_manager.h"

namespace lumora {

namespace {

constexpr const char* FREE_TEXT = "FREE";
constexpr const char* MAX_TEXT = "Max";

using panel::Bind;
using panel::BindRefusal;
using panel::SetInteractable;
using panel::SetText;

// A price below zero: the zoo holds as many visitors as it can carry.
std::string VisitorNumberPriceText(int price) {
  return price < 0 ? MAX_TEXT : price == 0 ? FREE_TEXT : UIManager::FormatGoldString(price);
}

}  // namespace

int UIBoatManager::ExtraCashAmount(int visitorNumberPrice, int visitorSpeedPrice, int unlockedEnclosures) {
  // A tenth more, rounded up, in whole numbers: 100 offers 110, never 111.
  int64_t dearer = std::max<int64_t>(0, std::max(visitorNumberPrice, visitorSpeedPrice));
  // Adding 9 before the division rounds up: 101 gives 1120 / 10 = 112. The 64-bit type holds the
  // product, which would overflow an int for prices above about 195 million. With both prices at
  // or below zero the amount is 0.
  int64_t amount = (dearer * 11 + 9) / 10;
  const auto& caps = UIMonetizationManager::EXTRA_CASH_MAX_VALUES;
  // The index runs one ahead of the enclosure count and stops at the last cap: with five caps, 2
  // enclosures read entry 3 and 10 read entry 4.
  int index = std::clamp(unlockedEnclosures + 1, 0, static_cast<int>(caps.size()) - 1);
  return static_cast<int>(std::min<int64_t>(amount, caps[static_cast<size_t>(index)]));
}

bool UIBoatManager::CanAfford(int price) const {
  // Without an inventory the answer is no, so both upgrade buttons stay off.
  return inventoryManager && inventoryManager->CanAfford(price, ResourceType::GOLD);
}

void UIBoatManager::InitRender(int maxNumberOfVisitor, int visitorSpeedFactor, int maxVisitorSpeed,
                               int maxNumberOfVisitorUpgradePrice, int visitorSpeedUpgradePrice) {
  if (!inventoryManager) inventoryManager = FindObjectOfType<InventoryManager>();
  if (!playerManager) playerManager = FindObjectOfType<PlayerManager>();
  if (!uIMonetizationManager) uIMonetizationManager = FindObjectOfType<UIMonetizationManager>();
  if (playerManager) playerManager->LockMovement();

  // Stored before RefreshInteractable and OfferExtraCash run below, since both read these fields
  // and not the arguments.
  maxNumberOfVisitorPrice_ = maxNumberOfVisitorUpgradePrice;
  visitorSpeedPrice_ = visitorSpeedUpgradePrice;
  visitorSpeedFactor_ = visitorSpeedFactor;
  maxVisitorSpeed_ = maxVisitorSpeed;

  SetText(maxNumberOfVisitorText, std::to_string(maxNumberOfVisitor));
  SetText(visitorSpeedFactorText, std::to_string(visitorSpeedFactor));
  SetText(maxNumberOfVisitorUpgradPriceText, VisitorNumberPriceText(maxNumberOfVisitorUpgradePrice));
  SetText(visitorSpeedFactorUpgradePriceText,
          visitorSpeedFactor < maxVisitorSpeed ? UIManager::FormatGoldString(visitorSpeedUpgradePrice) : MAX_TEXT);
  RefreshInteractable();
  OfferExtraCash();
}

// The speed upgrade is out of reach at the top speed, whatever the gold.
bool UIBoatManager::CanUpgradeVisitors() const {
  // The sign is tested first because a negative price marks the maximum and is no cost to compare
  // with the gold.
  return maxNumberOfVisitorPrice_ >= 0 && CanAfford(maxNumberOfVisitorPrice_);
}
bool UIBoatManager::CanUpgradeSpeed() const {
  return visitorSpeedFactor_ < maxVisitorSpeed_ && CanAfford(visitorSpeedPrice_);
}

void UIBoatManager::RefreshInteractable() {
  SetInteractable(maxNumberOfVisitorButton, CanUpgradeVisitors());
  SetInteractable(visitorSpeedFactorButton, CanUpgradeSpeed());
}

// An upgrade out of reach: gold for a rewarded video, outside the tutorial only.
void UIBoatManager::OfferExtraCash() {
  if (CanUpgradeVisitors() && CanUpgradeSpeed()) return;
  if (OnboardingManager::instance || !uIMonetizationManager) return;
  int amount =
      ExtraCashAmount(maxNumberOfVisitorPrice_, visitorSpeedPrice_, BiomeManager::GetNumberOfEnclosuresUnlocked());
  Ref<UIBoatManager> self = this;
  // The amount is captured by value, so the gold given equals the sum offered even if prices
  // change before the callback runs. The panel may be gone by then, hence the test of self. The
  // refresh follows the gain because the new gold can bring an upgrade within reach.
  uIMonetizationManager->ShowExtraCashPanel(amount, [self, amount] {
    if (!self) return;
    if (self->inventoryManager) self->inventoryManager->GainResource(amount, ResourceType::GOLD);
    self->RefreshInteractable();
  });
}

void UIBoatManager::InitButtons(std::function<void()> upgradeMaxNumberOfVisitor,
                                std::function<void()> upgradeVisitorSpeed) {
  Ref<UIBoatManager> self = this;
  Bind(
      closeButton,
      [self] {
        if (self) self->ClosePanelBoat();
      },
      this);
  Bind(maxNumberOfVisitorButton, std::move(upgradeMaxNumberOfVisitor), this);
  Bind(visitorSpeedFactorButton, std::move(upgradeVisitorSpeed), this);
  // An upgrade that is off for want of gold says so when tapped; at the top it says nothing
  // (its price reads "Max").
  auto notEnoughGold = [] {
    if (UIManager* ui = FindObjectOfType<UIManager>()) ui->FlashMessage(I18N::Get("TextNotEnoughGold"));
  };
  BindRefusal(
      maxNumberOfVisitorButton,
      [self, notEnoughGold] {
        if (self && self->maxNumberOfVisitorPrice_ >= 0) notEnoughGold();
      },
      this);
  BindRefusal(
      visitorSpeedFactorButton,
      [self, notEnoughGold] {
        if (self && self->visitorSpeedFactor_ < self->maxVisitorSpeed_) notEnoughGold();
      },
      this);
}

// While shown, the buttons follow the gold as visitors pay.
void UIBoatManager::Update() {
  if (IsShown()) RefreshInteractable();
}

void UIBoatManager::SetMaxNumberOfVisitors(int maxNumberOfVisitor) {
  SetText(maxNumberOfVisitorText, std::to_string(maxNumberOfVisitor));
}

void UIBoatManager::SetMaxNumberOfVisitorsUgpradePrice(int price) {
  maxNumberOfVisitorPrice_ = price;
  SetText(maxNumberOfVisitorUpgradPriceText, VisitorNumberPriceText(price));
  RefreshInteractable();
}

// Leaves the speed price and its label alone. When both change, call this before
// SetVisitorSpeedFactorUpgradePrice, which chooses between the price and "Max" from the factor and
// top stored here.
void UIBoatManager::SetVisitorSpeedFactor(int factor, int max) {
  visitorSpeedFactor_ = factor;
  maxVisitorSpeed_ = max;
  SetText(visitorSpeedFactorText, std::to_string(factor));
  RefreshInteractable();
}

void UIBoatManager::SetVisitorSpeedFactorUpgradePrice(int price) {
  visitorSpeedPrice_ = price;
  bool atTop = visitorSpeedFactor_ >= maxVisitorSpeed_;
  SetText(visitorSpeedFactorUpgradePriceText, atTop ? MAX_TEXT : UIManager::FormatGoldString(price));
  RefreshInteractable();
}

// Changes the label only: the button is still judged by the stored price and speeds.
void UIBoatManager::SetVisitorSpeedFactorUpgradePrice(const std::string& text) {
  SetText(visitorSpeedFactorUpgradePriceText, text);
  RefreshInteractable();
}

// With no panel set, the component's own object is shown and hidden in its place.
GameObject* UIBoatManager::PanelObject() const { return panel ? panel.Get() : gameObject(); }

void UIBoatManager::ShowPanelBoat() { PanelObject()->SetActive(true); }

// Asks about the whole hierarchy, so a panel under an inactive parent counts as hidden.
bool UIBoatManager::IsShown() const { return PanelObject()->activeInHierarchy(); }

void UIBoatManager::ClosePanelBoat() {
  // Looked up here too, since the panel can be closed without InitRender having run.
  if (!playerManager) playerManager = FindObjectOfType<PlayerManager>();
  if (playerManager) playerManager->ResetGamePhase();
  PanelObject()->SetActive(false);
  if (OnboardingManager* onboarding = OnboardingManager::instance.Get()) {
    onboarding->CompleteCloseBoatPanel();
    onboarding->HideAllHands();
  }
}

}  // namespace lumora
