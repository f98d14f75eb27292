/*
 * Drives the HUD: it writes inventory amounts into counters, shows messages, opens and closes
 * panels, and applies the sound and haptics settings. Start applies the stored settings first,
 * then shows a waiting notice and hooks the gold counter to landing coins. Panels that hold the
 * keeper go through one open and close pair, which locks or frees movement only on a real change.
 * Slides and fades run on one CustomAnimation made on first use, so slides started here queue
 * behind each other.
 */
#include "ui/ui_manager.h"

#include <fmt/format.h>

#include <cctype>

#include "core/inventory_manager.h"
#include "platform/animation/tween.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/shared_state.h"
#include "platform/outside/coin_fly.h"
#include "platform/outside/outside_services.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/player_manager.h"
#include "tutorial/onboarding_manager.h"
#include "ui/audio_manager.h"

namespace lumora {

namespace {
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
bool IsShown(const Ref<GameObject>& object) { return object && object->activeSelf(); }
}  // namespace

CustomAnimation& UIManager::Animator() {
  if (!animator) animator = std::make_unique<CustomAnimation>();
  return *animator;
}

std::string UIManager::startupNotice;
[[maybe_unused]] const bool uIManagerResets = SharedState::Register(&UIManager::ResetStatics);

void UIManager::Start() {
  Animator();
  StoredSettings& settings = Settings();
  // A missing key counts as on, here and for haptics; the haptics setter then stores that default.
  if (settings.GetInt(AudioManager::SOUND_PPREF, 1) != 0)
    SetSoundOn();
  else
    SetSoundOff();
  if (settings.GetInt(HAPTICS_PPREF, 1) != 0)
    SetHapticOn();
  else
    SetHapticOff();
  // Only the key's presence counts, not its value.
  if (settings.HasKey(CART_UNLOCKED_PPREF)) ShowCartButton();
  // The notice is static, so it can be set before a manager exists; clearing it keeps the next
  // scene's manager from showing it again.
  if (!startupNotice.empty()) {
    DisplayMessage(startupNotice);
    startupNotice.clear();
    if (textMessage) StartRoutine(Animator().DelayedObjectDisable(textMessage->gameObject(), STARTUP_NOTICE_SECONDS));
  }

  if (textCoin) {
    CoinFly::SetTarget(textCoin->GetComponent<RectTransform>());
    CoinFly::onCoinLanded.Add(
        [self = Ref<UIManager>(this)] {
          // The event belongs to CoinFly and not to this manager, so the Ref is tested before use.
          if (self) self->PopGoldCounter();
        },
        this);
  }
}

// ---- counters ---------------------------------------------------------------------------

void UIManager::UpdateFullResources(InventoryManager* inventoryManager) {
  UpdateAnimalsPanel(inventoryManager);
  UpdateGoldsPanel(inventoryManager);
}

std::string UIManager::AnimalCounterName(ResourceType resourceType) {
  std::string name(NameOf(resourceType));
  // Starts at 1 to keep the first letter as it is: a name ABC gives PanelAbc, which must match the
  // name of a child of the animals panel. The cast is needed because tolower is undefined for
  // negative char values.
  for (size_t i = 1; i < name.size(); ++i)
    name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  return "Panel" + name;
}

void UIManager::UpdateAnimalsPanel(InventoryManager* inventoryManager) {
  if (!inventoryManager || !panelAnimals) return;
  for (ResourceType type : AllResourceTypes()) {
    if (type == ResourceType::GOLD) continue;
    Transform* counter = panelAnimals->transform.Find(AnimalCounterName(type));
    if (!counter) continue;
    int count = inventoryManager->GetResourceAmmount(type);
    if (count <= 0) {
      counter->gameObject()->SetActive(false);
      continue;
    }
    // Written before the counter is shown: a counter hidden at zero still holds its old number.
    if (Text* text = counter->gameObject()->GetComponentInChildren<Text>(true)) text->text = std::to_string(count);
    counter->gameObject()->SetActive(true);
  }
}

void UIManager::UpdateGoldsPanel(InventoryManager* inventoryManager) {
  if (!inventoryManager || !textCoin) return;
  textCoin->text = FormatGoldString(inventoryManager->GetResourceAmmount(ResourceType::GOLD));
}

// The origin is returned when the panel or the counter is missing; callers get no other sign of
// it.
glm::vec3 UIManager::GetAnimalPositionInInventory(ResourceType resourceType) const {
  if (!panelAnimals) return glm::vec3(0.0f);
  Transform* counter = panelAnimals->transform.Find(AnimalCounterName(resourceType));
  return counter ? counter->position() : glm::vec3(0.0f);
}

std::string UIManager::FormatGoldString(int gold) {
  // Up to 9999 the amount is shown in full; 10000 becomes 10K, and 999999 is still 999.9K because
  // M starts at 1000000.
  if (gold > 999999) return FormatGoldString(gold, 1000000, "M");
  if (gold > 9999) return FormatGoldString(gold, 1000, "K");
  return std::to_string(gold);
}

// Digits are cut, never rounded; the separator is always a point, whatever the language.
std::string UIManager::FormatGoldString(int realGold, int divider, std::string_view letter) {
  if (divider == 0) return std::to_string(realGold);
  int whole = realGold / divider;
  int rest = realGold % divider;
  // A tenth of the divider turns the remainder into one digit: 12345 by 1000 leaves 345, and 345 /
  // 100 gives 3, so 12.3K. For 12045 the digit is 0 and the text is 12K. A divider under 10 makes
  // this 0, hence the test before dividing by it.
  int tenthDivider = divider / 10;
  int tenth = tenthDivider != 0 ? rest / tenthDivider : 0;
  if (tenth != 0) return fmt::format("{}.{}{}", whole, tenth, letter);
  return fmt::format("{}{}", whole, letter);
}

// ---- messages and panels ----------------------------------------------------------------

void UIManager::DisplayMessage(std::string_view message) {
  if (!textMessage) return;
  textMessage->text = std::string(message);
  textMessage->gameObject()->SetActive(true);
}

void UIManager::FlashMessage(std::string_view message) {
  if (!textMessage) return;
  DisplayMessage(message);
  // The earlier countdown is stopped, or it would hide the new message before its full time.
  if (flashRoutine_) StopRoutine(flashRoutine_);
  flashRoutine_ = StartRoutine(HideFlashedMessage());
}

Routine UIManager::HideFlashedMessage() {
  // Counted in real time, so slowed game time does not keep the message up longer.
  co_await WaitForSecondsRealtime(FLASH_MESSAGE_SECONDS);
  if (textMessage) textMessage->gameObject()->SetActive(false);
  flashRoutine_ = {};
}

PlayerManager* UIManager::Keeper() {
  if (!playerManager) playerManager = FindObjectOfType<PlayerManager>();
  return playerManager.Get();
}

// The keeper stands still while a panel that holds it is open. Opening an open panel or closing
// a closed one does nothing, so it never frees a keeper that another panel holds.
void UIManager::OpenHoldingPanel(const Ref<GameObject>& panel) {
  if (!panel || IsShown(panel)) return;
  if (PlayerManager* keeper = Keeper()) keeper->LockMovement();
  SetShown(panel, true);
}

bool UIManager::CloseHoldingPanel(const Ref<GameObject>& panel) {
  if (!IsShown(panel)) return false;
  SetShown(panel, false);
  if (PlayerManager* keeper = Keeper()) keeper->ResetGamePhase();
  return true;
}

void UIManager::OpenTravelPanel() { OpenHoldingPanel(panelTravel); }

void UIManager::CloseTravelPanel() {
  if (!CloseHoldingPanel(panelTravel)) return;
  if (OnboardingManager::instance) OnboardingManager::instance->HideAllHands();
}

void UIManager::ShowPanelShop() { OpenHoldingPanel(panelShop); }
void UIManager::HidePanelShop() { CloseHoldingPanel(panelShop); }

void UIManager::OnButtonShopClick() { Engine::Current().scenes().LoadScene(SHOP_SCENE_NAME); }

void UIManager::OpenPlayerSkinPanel() { SetShown(panelPlayerSkin, true); }
void UIManager::ClosePlayerSkinPanel() { SetShown(panelPlayerSkin, false); }

void UIManager::ShowCartButton() { SetShown(buttonCart, true); }
void UIManager::HideCartButton() { SetShown(buttonCart, false); }

void UIManager::ShowNotificationConsentPopup() { OpenHoldingPanel(notificationPopupConsent); }
void UIManager::CloseNotificationConsentPopup() { CloseHoldingPanel(notificationPopupConsent); }

void UIManager::FadeOutBlackScreen() {
  if (!blackScreenFadeoutAnimation) return;
  // Set before the routine starts, so blackScreenShown is false from the first moment of the fade,
  // although the screen object is still active.
  blackScreenFading_ = true;
  StartRoutine(PlayBlackScreenFadeOut());
}

Routine UIManager::PlayBlackScreenFadeOut() {
  Ref<GameObject> screen = blackScreenFadeoutAnimation->gameObject();
  co_await Animator().FadeOut(screen, BLACK_SCREEN_FADE_SPEED);
  SetShown(screen, false);  // faded out: nothing left to draw
}

bool UIManager::blackScreenShown() const {
  return blackScreenFadeoutAnimation && blackScreenFadeoutAnimation->gameObject()->activeInHierarchy() &&
         !blackScreenFading_;
}

// ---- settings ---------------------------------------------------------------------------

void UIManager::OnButtonSettingsClick() {
  if (buttonPrivacyPolicyOpen) {
    // Every opening of the settings binds the button again; without the clearing, one tap would
    // open the page once for each opening so far.
    buttonPrivacyPolicyOpen->onClick.RemoveAll();
    buttonPrivacyPolicyOpen->onClick.Add([] {
      Browser& browser = BrowserService();
      browser.OpenURL(browser.pages().privacyPolicy);
    });
  }
  if (buttonPrivacyPolicySettings) {
    buttonPrivacyPolicySettings->onClick.RemoveAll();
    buttonPrivacyPolicySettings->onClick.Add([] { PublisherSdk().OpenPrivacy(nullptr); });
  }
  SetShown(panelSettings, true);
  SlideSettingsButton(SETTINGS_BUTTON_OPEN_Y);
}

void UIManager::OnButtonCloseSettings() {
  SetShown(panelSettings, false);
  SlideSettingsButton(SETTINGS_BUTTON_CLOSED_Y);
}

void UIManager::SlideSettingsButton(float y) {
  if (!buttonSetting) return;
  // Only the height changes; x is read at the call. Closing soon after opening queues a second
  // slide, so the button first reaches its open height and then comes back.
  glm::vec3 destination(buttonSetting->transform.localPosition.x, y, 0.0f);
  StartRoutine(Animator().MoveObjectLerpAnimation(buttonSetting, destination, SETTINGS_BUTTON_SPEED));
}

void UIManager::SetSoundOn() {
  if (AudioManager::instance) AudioManager::instance->ActivateSound();
}

void UIManager::SetSoundOff() {
  if (AudioManager::instance) AudioManager::instance->DesactivateSound();
}

void UIManager::SetHapticOn() {
  HapticsService().SetEnabled(true);
  Settings().SetInt(HAPTICS_PPREF, 1);
}

void UIManager::SetHapticOff() {
  HapticsService().SetEnabled(false);
  Settings().SetInt(HAPTICS_PPREF, 0);
}

void UIManager::InstantiateGolds(glm::vec2 screenPosition, int goldQuantity) {
  CoinFly::Start(screenPosition, goldQuantity);
}

// Each landing coin gives the gold counter a short pop.
void UIManager::PopGoldCounter() {
  if (!textCoin) return;
  GameObject* counter = textCoin->gameObject();
  // A scale tween still running from the coin before would pull against the new one, so it ends
  // first. Each pop then starts from the same pop scale instead of adding to the last.
  Tween::KillAll(counter);
  counter->transform.localScale = glm::vec3(GOLD_POP_SCALE);
  Tween::Scale(counter, glm::vec3(1.0f), GOLD_POP_SECONDS)->SetIgnoreTimeScale();
}

}  // namespace lumora
