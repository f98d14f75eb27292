#pragma once
// The boat's panel: the visitor maximum and speed factor with their upgrade prices and
// buttons, and the extra-cash offer when an upgrade is out of reach.
#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class Button;
class GameObject;
class InventoryManager;
class PlayerManager;
class Text;
class UIMonetizationManager;

class UIBoatManager : public Component {
 public:
  // Set in the scene.
  Ref<InventoryManager> inventoryManager;
  Ref<UIMonetizationManager> uIMonetizationManager;
  Ref<PlayerManager> playerManager;
  Ref<GameObject> panel;  // shown while open
  Ref<Button> closeButton;
  Ref<Button> maxNumberOfVisitorButton;
  Ref<Button> visitorSpeedFactorButton;
  Ref<Text> maxNumberOfVisitorText;
  Ref<Text> maxNumberOfVisitorUpgradPriceText;
  Ref<Text> visitorSpeedFactorText;
  Ref<Text> visitorSpeedFactorUpgradePriceText;

  void InitRender(int maxNumberOfVisitor, int visitorSpeedFactor, int maxVisitorSpeed,
                  int maxNumberOfVisitorUpgradePrice, int visitorSpeedUpgradePrice);
  void InitButtons(std::function<void()> upgradeMaxNumberOfVisitor, std::function<void()> upgradeVisitorSpeed);
  void SetMaxNumberOfVisitors(int maxNumberOfVisitor);
  void SetMaxNumberOfVisitorsUgpradePrice(int price);
  void SetVisitorSpeedFactor(int factor, int max);
  void SetVisitorSpeedFactorUpgradePrice(int price);
  void SetVisitorSpeedFactorUpgradePrice(const std::string& text);
  void ClosePanelBoat();
  void Update() override;
  void ShowPanelBoat();
  bool IsShown() const;

  // The gold offered when an upgrade is out of reach: a tenth more than the dearer upgrade,
  // capped by how far the zoo has grown.
  static int ExtraCashAmount(int visitorNumberPrice, int visitorSpeedPrice, int unlockedEnclosures);

 private:
  void RefreshInteractable();
  void OfferExtraCash();
  bool CanAfford(int price) const;
  bool CanUpgradeVisitors() const;
  bool CanUpgradeSpeed() const;
  GameObject* PanelObject() const;
  int maxNumberOfVisitorPrice_ = 0;
  int visitorSpeedPrice_ = 0;
  int visitorSpeedFactor_ = 0;
  int maxVisitorSpeed_ = 0;
};

}  // namespace lumora
