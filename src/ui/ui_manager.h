#pragma once
// The HUD of a scene: the gold counter, the caught-animal counters, the settings panel with
// its sound and haptics switches and privacy links, and the small panels other parts of the
// game open and close. Also the one gold-number format of the game.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "core/resource_type.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "ui/custom_animation.h"

namespace lumora {

class InventoryManager;
class PlayerManager;
class Text;
class Button;
class CanvasGroup;
class GameObject;

class UIManager : public Component {
 public:
  static constexpr const char* HAPTICS_PPREF = "HAPTICS";
  static constexpr const char* CART_UNLOCKED_PPREF = "CART_UNLOCKED";
  static constexpr const char* SHOP_SCENE_NAME = "ShopScene";
  static constexpr float SETTINGS_BUTTON_CLOSED_Y = 532.0f;
  static constexpr float SETTINGS_BUTTON_OPEN_Y = 642.0f;
  static constexpr float SETTINGS_BUTTON_SPEED = 8.0f;
  static constexpr float BLACK_SCREEN_FADE_SPEED = 2.0f;
  static constexpr float GOLD_POP_SCALE = 1.15f;
  static constexpr float GOLD_POP_SECONDS = 0.15f;

  // Set in the scene; every one may be missing, which turns its operations into nothing.
  Ref<PlayerManager> playerManager;
  Ref<Text> textMessage;
  Ref<Text> textCoin;
  Ref<GameObject> panelShop;
  Ref<GameObject> panelSettings;
  Ref<GameObject> panelPlayerSkin;
  Ref<GameObject> panelTravel;
  Ref<GameObject> notificationPopupConsent;
  Ref<GameObject> buttonSetting;
  Ref<GameObject> buttonCart;
  Ref<GameObject> panelAnimals;
  // The black screen's transparency group; FadeOutBlackScreen fades it out.
  Ref<CanvasGroup> blackScreenFadeoutAnimation;
  Ref<Button> buttonPrivacyPolicyOpen;
  Ref<Button> buttonPrivacyPolicySettings;

  std::unique_ptr<CustomAnimation> animator;

  void Start() override;

  void UpdateFullResources(InventoryManager* inventoryManager);
  void UpdateAnimalsPanel(InventoryManager* inventoryManager);
  void UpdateGoldsPanel(InventoryManager* inventoryManager);
  glm::vec3 GetAnimalPositionInInventory(ResourceType resourceType) const;
  // "Panel" + the species name with only its first letter in capitals: PanelPolarbear.
  static std::string AnimalCounterName(ResourceType resourceType);

  static std::string FormatGoldString(int gold);
  static std::string FormatGoldString(int realGold, int divider, std::string_view letter);

  void DisplayMessage(std::string_view message);
  // A short line in the message slot that goes away by itself: why a button is off.
  static constexpr float FLASH_MESSAGE_SECONDS = 2.5f;
  void FlashMessage(std::string_view message);
  // A notice from the start of the run (the save was found damaged and set aside), shown
  // once by the first HUD that starts.
  static std::string startupNotice;
  static constexpr float STARTUP_NOTICE_SECONDS = 8.0f;
  // The key of the notice that the damaged save was set aside.
  static constexpr const char* SAVE_SET_ASIDE_KEY = "TextSaveSetAside";
  static void ResetStatics() { startupNotice.clear(); }
  void OpenTravelPanel();
  void CloseTravelPanel();
  void ShowPanelShop();
  void HidePanelShop();
  void OnButtonShopClick();
  void OpenPlayerSkinPanel();
  void ClosePlayerSkinPanel();
  void ShowCartButton();
  void ShowNotificationConsentPopup();
  void CloseNotificationConsentPopup();
  void FadeOutBlackScreen();
  // The black screen still covers the scene (shown and not yet fading).
  bool blackScreenShown() const;
  void InstantiateGolds(glm::vec2 screenPosition, int goldQuantity);

  void OnButtonSettingsClick();
  void OnButtonCloseSettings();
  void SetSoundOn();
  void SetSoundOff();
  void SetHapticOn();
  void SetHapticOff();

 private:
  void HideCartButton();
  PlayerManager* Keeper();
  void OpenHoldingPanel(const Ref<GameObject>& panel);
  // False when the panel was not open.
  bool CloseHoldingPanel(const Ref<GameObject>& panel);
  void PopGoldCounter();
  void SlideSettingsButton(float y);
  Routine PlayBlackScreenFadeOut();
  Routine HideFlashedMessage();
  RoutineId flashRoutine_{};
  CustomAnimation& Animator();

  bool blackScreenFading_ = false;
};

}  // namespace lumora
