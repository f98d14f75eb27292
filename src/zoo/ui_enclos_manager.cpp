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
#include "zoo/enclos.h"
#include "zoo/food_filler.h"

namespace lumora {

namespace {

using panel::Bind;
using panel::SetInteractable;
using panel::SetText;

}  // namespace

std::string UIEnclosManager::FormatGoldString(int realGold, int divider, const char* letter) {
  return fmt::format("{}.{}{}", realGold / divider, (realGold % divider) / (divider / 10), letter);
}

std::string UIEnclosManager::FormatGold(int amount) {
  if (amount > 999999) return FormatGoldString(amount, 1000000, "M");
  if (amount < 10000) return fmt::format("{}", amount);
  return FormatGoldString(amount, 1000, "k");
}

std::string UIEnclosManager::DisplayName(ResourceType animalType) {
  std::string name(NameOf(animalType));
  for (size_t i = 0; i < name.size(); ++i) {
    auto c = static_cast<unsigned char>(name[i]);
    name[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
  }
  return name;
}

std::string UIEnclosManager::NameKey(ResourceType animalType) { return "Text" + DisplayName(animalType); }

void UIEnclosManager::InitRender(Enclos* enclosure, int numberOfAnimals, int foodConsumption, int incomePerPerson,
                                 int maxFoodCapacity, int currentFood, int currentGold, int increaseFoodUpgradeCost,
                                 int increaseFoodUpgradeCount, Picture foodSprite) {
  if (!enclosure) return;
  if (!inventoryManager) inventoryManager = FindObjectOfType<InventoryManager>();

  // 1-2. Species, picture and name.
  ResourceType species = enclosure->GetAnimalType();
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

  // 5. What the buttons can do now.
  InventoryManager* inventory = inventoryManager.Get();
  bool canAddAnimal = inventory && inventory->GetResourceAmmount(species) >= 1;
  bool soldOut = increaseFoodUpgradeCost == -1;
  SetInteractable(addAnimalButton, canAddAnimal);
  SetInteractable(increaseMaxFoodButton,
                  !soldOut && inventory && inventory->CanAfford(increaseFoodUpgradeCost, ResourceType::GOLD));
  SetInteractable(fillFoodButton, numberOfAnimals >= 1);

  // 6. No carried animal: the extra-animal offer (a reward of two animals), outside the tutorial.
  // When !canAddAnimal && !OnboardingManager::instance: uIMonetizationManager->ShowExtraAnimalPanel(species, reward =
  // enclosure->AddAnimal(true) twice), once the rewarded offers have it.
}

void UIEnclosManager::InitButtons(std::function<void()> addAnimal, std::function<void()> increaseMaxFood,
                                  std::function<void()> fillFood, std::function<void()> claimGold) {
  Ref<UIEnclosManager> self = this;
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
  if (animalType != currentEnclosureAnimalType) return;
  SetText(currentFoodText, fmt::format("{}/{}", currentFood, maxFoodCapacity));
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

bool UIEnclosManager::IsShown() const { return PanelObject()->activeInHierarchy(); }

glm::vec3 UIEnclosManager::GetGoldImagePosition() const {
  if (!positionGoldImage) return glm::vec3(0.0f);
  auto* rect = positionGoldImage->GetComponent<RectTransform>();
  if (!rect) return glm::vec3(0.0f);
  glm::vec4 r = rect->ScreenRect();
  return {r.x + r.z * 0.5f, r.y + r.w * 0.5f, 0.0f};
}

void UIEnclosManager::InitFeedingSystem(FoodFiller* feeder) { feederToFill = feeder; }

void UIEnclosManager::ClosePanel() {
  if (!playerManager) playerManager = FindObjectOfType<PlayerManager>();
  if (playerManager) playerManager->ResetGamePhase();
  HidePanelEnclos();
  if (OnboardingManager* onboarding = OnboardingManager::instance.Get()) {
    onboarding->CompleteClosePanelEnclosure();
    onboarding->ActivateReachBoat();
    onboarding->ActivateReachPlatformToBuy();
    onboarding->HideAllHands();
  }
}

}  // namespace lumora
