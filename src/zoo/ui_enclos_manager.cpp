/*
 * Fills the enclosure panel and keeps its buttons in step with the enclosure on show. InitRender
 * records the enclosure and its species, writes the figures it is handed and sets the buttons
 * once; after that Update re-reads the enclosure itself each time it runs while the panel is
 * visible. The recorded species also acts as a filter, so late food and gold updates for another
 * species are dropped. InitButtons ties taps to the caller's actions, and ties taps on a disabled
 * button to a short message chosen from the enclosure's current state. ClosePanel ends the visit
 * by resetting the game phase, hiding the panel and moving the tutorial on.
 */
#include "zoo/ui_enclos_manager.h"

#include "ui/panel_bindings.h"

#include <fmt/format.h>

#include <cctype>
#include <utility>

#include "core/inventory_manager.h"
#include "localization/i18n.h"
#include "monetization/ui_monetization_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/player_manager.h"
#include "tutorial/onboarding_manager.h"
#include "ui/ui_manager.h"
#include "world/biome_manager.h"
#include "zoo/enclos.h"
#include "zoo/food_filler.h"

namespace lumora {

namespace {

using panel::Bind;
using panel::BindRefusal;
using panel::SetInteractable;
using panel::SetText;

}  // namespace

// Integer division gives the whole part, and the remainder divided by a tenth of the divider gives
// one decimal, cut off and not rounded: 2549999 with 1000000 gives 2 and 549999 / 100000 = 5, so
// "2.5M". The divider must be at least 10, or divider / 10 becomes zero.
std::string UIEnclosManager::FormatGoldString(int realGold, int divider, const char* letter) {
  return fmt::format("{}.{}{}", realGold / divider, (realGold % divider) / (divider / 10), letter);
}

std::string UIEnclosManager::FormatGold(int amount) {
  // The limits meet without a gap: 9999 prints as is, 10000 becomes "10.0k", 999999 becomes
  // "999.9k" and 1000000 becomes "1.0M". Negative amounts fall under the plain-number case.
  if (amount > 999999) return FormatGoldString(amount, 1000000, "M");
  if (amount < 10000) return fmt::format("{}", amount);
  return FormatGoldString(amount, 1000, "k");
}

std::string UIEnclosManager::DisplayName(ResourceType animalType) {
  std::string name(NameOf(animalType));
  for (size_t i = 0; i < name.size(); ++i) {
    // toupper and tolower are undefined for negative values other than EOF, which a plain char may
    // hold, hence the cast first.
    auto c = static_cast<unsigned char>(name[i]);
    name[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
  }
  return name;
}

std::string UIEnclosManager::NameKey(ResourceType animalType) { return "Text" + DisplayName(animalType); }

void UIEnclosManager::InitRender(Enclos* enclosure, int numberOfAnimals, int foodConsumption, int incomePerPerson,
                                 int maxFoodCapacity, int currentFood, int currentGold, int increaseFoodUpgradeCost,
                                 int increaseFoodUpgradeCount, Picture foodSprite) {
  // Without an enclosure the panel keeps whatever it showed before.
  if (!enclosure) return;
  if (!inventoryManager) inventoryManager = FindObjectOfType<InventoryManager>();
  shownEnclosure_ = enclosure;

  // 1-2. Species, picture and name.
  ResourceType species = enclosure->GetAnimalType();
  // Must be set before the figures are written: SetCurrentFoodText and SetCurrentGold return early
  // when the species they are given differs from this one.
  currentEnclosureAnimalType = species;
  SetAnimalImage(InventoryManager::GetAnimalTypeSprite(species));
  SetText(animalNameText, I18N::Get(NameKey(species)));

  // 3. Figures.
  SetNumberOfAnimals(numberOfAnimals);
  SetFoodConsumption(foodConsumption);
  SetIncomePerPerson(incomePerPerson);
  SetMaxFoodCapacity(maxFoodCapacity);
  SetCurrentFoodText(currentFood, maxFoodCapacity, species);
  SetCurrentGold(currentGold, species);
  SetMaxFoodLevel(increaseFoodUpgradeCount);
  if (foodImage) foodImage->picture = foodSprite;

  // 4. Capacity price.
  SetIncreaseFoodUpgradePrice(increaseFoodUpgradeCost);

  // 5. What the buttons can do now, from the figures handed over; while the panel shows they
  //    then follow the enclosure itself (Update).
  SetButtons(species, increaseFoodUpgradeCost, numberOfAnimals, currentFood >= maxFoodCapacity);

  // 6. No carried animal: the extra-animal offer (a reward of two animals), outside the tutorial.
  // When the add button is off and no tutorial runs: uIMonetizationManager->ShowExtraAnimalPanel(species, reward =
  // enclosure->AddAnimal(true) twice), once the rewarded offers have it.
}

// The add button needs a caught animal of the species, the capacity button the gold for its
// price (and a price: not sold out), the fill button an animal to feed and room in the feeder.
void UIEnclosManager::SetButtons(ResourceType species, int capacityPrice, int animals, bool feederFull) {
  // With no inventory found, the add and capacity buttons both go off; the fill button does not
  // depend on it.
  InventoryManager* inventory = inventoryManager.Get();
  SetInteractable(addAnimalButton, inventory && inventory->GetResourceAmmount(species) >= 1);
  // A price of -1 means sold out and is ruled out before CanAfford is asked, so it is never
  // compared with the player's gold.
  SetInteractable(increaseMaxFoodButton,
                  capacityPrice != -1 && inventory && inventory->CanAfford(capacityPrice, ResourceType::GOLD));
  SetInteractable(fillFoodButton, animals >= 1 && !feederFull);
}

// Reads price, animal count and feeder state afresh from the enclosure, not from the figures given
// to InitRender, which may have gone stale. With no enclosure recorded the buttons stay as they
// are.
void UIEnclosManager::RefreshButtons() {
  if (Enclos* e = shownEnclosure_.Get())
    SetButtons(e->GetAnimalType(), e->GetIncreaseMaxFoodPrice(), e->numberOfAnimals, e->IsFullOfFood());
}

void UIEnclosManager::Update() {
  if (shownEnclosure_ && IsShown()) RefreshButtons();
}

const char* UIEnclosManager::CatchHintKey(ResourceType species) {
  struct Hint {
    BiomeType biome;
    const char* key;
  };
  static constexpr Hint HINTS[] = {{BiomeType::SAVANA, "TextCatchInSavanna"},
                                   {BiomeType::FOREST, "TextCatchInForest"},
                                   {BiomeType::ARCTIC, "TextCatchInArctic"},
                                   {BiomeType::JUNGLE, "TextCatchInJungle"},
                                   {BiomeType::JURASSIC, "TextCatchInJurassic"}};
  // The first matching row wins, so the table's order decides for a species that belongs to more
  // than one biome. A species in none of them gets the general hunt hint.
  for (const Hint& h : HINTS)
    if (BiomeManager::IsOfGivenBiome(species, h.biome)) return h.key;
  return "TextCatchOnAHunt";
}

void UIEnclosManager::SayWhyOff(const char* key) {
  if (UIManager* ui = FindObjectOfType<UIManager>()) ui->FlashMessage(I18N::Get(key));
}

void UIEnclosManager::InitButtons(std::function<void()> addAnimal, std::function<void()> increaseMaxFood,
                                  std::function<void()> fillFood, std::function<void()> claimGold) {
  // The callbacks hold a Ref and not a bare this, and test it on each tap, because a tap could
  // come after the panel has been destroyed. They also look up shownEnclosure_ at tap time, so one
  // binding serves whichever enclosure is on display.
  Ref<UIEnclosManager> self = this;
  // A tap on a button that is off says why, in one short line.
  BindRefusal(
      addAnimalButton,
      [self] {
        if (self && self->shownEnclosure_) self->SayWhyOff(CatchHintKey(self->shownEnclosure_->GetAnimalType()));
      },
      this);
  BindRefusal(
      increaseMaxFoodButton,
      [self] {
        // A sold-out upgrade gives no message, since gold is not what is missing.
        if (self && self->shownEnclosure_ && self->shownEnclosure_->GetIncreaseMaxFoodPrice() != -1)
          self->SayWhyOff("TextNotEnoughGold");
      },
      this);
  BindRefusal(
      fillFoodButton,
      [self] {
        if (!self || !self->shownEnclosure_) return;
        // The animal count is tested first, so an empty enclosure with a full feeder reports the
        // missing animal.
        self->SayWhyOff(self->shownEnclosure_->numberOfAnimals < 1 ? "TextNoAnimalToFeed" : "TextFeederFull");
      },
      this);
  Bind(
      closeButton,
      [self] {
        if (self) self->ClosePanel();
      },
      this);
  Bind(addAnimalButton, std::move(addAnimal), this);
  Bind(increaseMaxFoodButton, std::move(increaseMaxFood), this);
  Bind(fillFoodButton, std::move(fillFood), this);
  Bind(claimGoldButton, std::move(claimGold), this);
}

void UIEnclosManager::SetNumberOfAnimals(int numberOfAnimals) {
  SetText(numberOfAnimalsText, fmt::format("x{}", numberOfAnimals));
}

void UIEnclosManager::SetFoodConsumption(int foodConsumption) {
  SetText(foodConsumptionText, fmt::format("-{}", foodConsumption));
}

void UIEnclosManager::SetIncomePerPerson(int incomePerPerson) {
  SetText(incomePerPersonText, fmt::format("+{}", FormatGold(incomePerPerson)));
}

void UIEnclosManager::SetMaxFoodCapacity(int maxFoodCapacity) {
  SetText(maxFoodCapacityText, fmt::format("{} max", maxFoodCapacity));
}

void UIEnclosManager::SetMaxFoodLevel(int level) { SetText(maxFoodLevelText, fmt::format("lvl {}", level)); }

void UIEnclosManager::SetIncreaseFoodUpgradePrice(int price) {
  // Only the sold-out case touches the button here. A real price just changes the text, and
  // SetButtons decides whether the player can pay it.
  if (price == -1) {
    SetText(increaseMaxFoodUpgradePriceText, I18N::Get("TextSold"));
    SetInteractable(increaseMaxFoodButton, false);
    return;
  }
  SetText(increaseMaxFoodUpgradePriceText, FormatGold(price));
}

void UIEnclosManager::SetAnimalImage(Picture picture) {
  if (animalImage) animalImage->picture = picture;
  if (animalCountImage) animalCountImage->picture = picture;
}

void UIEnclosManager::SetCurrentFoodText(int currentFood, int maxFoodCapacity, ResourceType animalType) {
  // An enclosure of another species may still report its food while this one is on display; its
  // numbers must not reach the panel.
  if (animalType != currentEnclosureAnimalType) return;
  SetText(currentFoodText, fmt::format("{}/{}", currentFood, maxFoodCapacity));
  // The casts keep the fraction that integer division would lose: 30 of 40 fills 0.75 of the bar.
  // A capacity of zero or less gives an empty bar instead of a division by zero.
  if (currentFoodFillBar)
    currentFoodFillBar->fillAmount =
        maxFoodCapacity > 0 ? static_cast<float>(currentFood) / static_cast<float>(maxFoodCapacity) : 0.0f;
}

void UIEnclosManager::SetCurrentGold(int currentGold, ResourceType animalType) {
  if (animalType != currentEnclosureAnimalType) return;
  SetText(currentGoldText, FormatGold(currentGold));
}

GameObject* UIEnclosManager::PanelObject() const { return panel ? panel.Get() : gameObject(); }

void UIEnclosManager::ShowPanelEnclos() { PanelObject()->SetActive(true); }

void UIEnclosManager::HidePanelEnclos() { PanelObject()->SetActive(false); }

// Asks for activity in the whole hierarchy, so the panel also counts as hidden when a parent
// object is switched off.
bool UIEnclosManager::IsShown() const { return PanelObject()->activeInHierarchy(); }

glm::vec3 UIEnclosManager::GetGoldImagePosition() const {
  if (!positionGoldImage) return glm::vec3(0.0f);
  auto* rect = positionGoldImage->GetComponent<RectTransform>();
  if (!rect) return glm::vec3(0.0f);
  glm::vec4 r = rect->ScreenRect();
  // The rectangle holds a corner in x, y and its size in z, w, so adding half the size gives the
  // centre: (100, 40, 60, 20) yields (130, 50).
  return {r.x + r.z * 0.5f, r.y + r.w * 0.5f, 0.0f};
}

void UIEnclosManager::InitFeedingSystem(FoodFiller* feeder) { feederToFill = feeder; }

void UIEnclosManager::ClosePanel() {
  if (!playerManager) playerManager = FindObjectOfType<PlayerManager>();
  if (playerManager) playerManager->ResetGamePhase();
  HidePanelEnclos();
  // These tutorial calls run on every close while an OnboardingManager instance exists; this
  // method does not check which step the tutorial has reached.
  if (OnboardingManager* onboarding = OnboardingManager::instance.Get()) {
    onboarding->CompleteClosePanelEnclosure();
    onboarding->ActivateReachBoat();
    onboarding->ActivateReachPlatformToBuy();
    onboarding->HideAllHands();
  }
}

}  // namespace lumora
