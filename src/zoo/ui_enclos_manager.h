#pragma once
// The enclosure panel: one overlay shared by every enclosure. It shows the enclosure last
// rendered and remembers its species, so an enclosure that is not on display cannot
// overwrite what the player reads.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "core/resource_type.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/resources.h"

namespace lumora {

class Button;
class Enclos;
class FoodFiller;
class GameObject;
class Image;
class InventoryManager;
class PlayerManager;
class Text;
class UIMonetizationManager;

class UIEnclosManager : public Component {
 public:
  // Set in the scene.
  Ref<UIMonetizationManager> uIMonetizationManager;
  Ref<InventoryManager> inventoryManager;
  Ref<PlayerManager> playerManager;
  Ref<GameObject> positionGoldImage;
  // The panel's card, shown and hidden; the component's own object stays active so the
  // enclosures can find it.
  Ref<GameObject> panel;

  Ref<Image> animalImage;
  Ref<Image> animalCountImage;  // the species again, beside the number of animals
  Ref<Text> animalNameText;
  Ref<Text> numberOfAnimalsText;
  Ref<Text> foodConsumptionText;
  Ref<Text> incomePerPersonText;
  Ref<Text> maxFoodLevelText;
  Ref<Text> maxFoodCapacityText;
  Ref<Image> foodImage;
  Ref<Text> currentFoodText;
  Ref<Image> currentFoodFillBar;
  Ref<Text> currentGoldText;
  Ref<Text> increaseMaxFoodUpgradePriceText;

  Ref<Button> closeButton;
  Ref<Button> addAnimalButton;
  Ref<Button> increaseMaxFoodButton;
  Ref<Button> fillFoodButton;
  Ref<Button> claimGoldButton;

  ResourceType currentEnclosureAnimalType = ResourceType::GOLD;
  Ref<FoodFiller> feederToFill;

  void InitRender(Enclos* enclosure, int numberOfAnimals, int foodConsumption, int incomePerPerson, int maxFoodCapacity,
                  int currentFood, int currentGold, int increaseFoodUpgradeCost, int increaseFoodUpgradeCount,
                  Picture foodSprite);
  void InitButtons(std::function<void()> addAnimal, std::function<void()> increaseMaxFood,
                   std::function<void()> fillFood, std::function<void()> claimGold);

  void SetNumberOfAnimals(int numberOfAnimals);
  void SetFoodConsumption(int foodConsumption);
  void SetIncomePerPerson(int incomePerPerson);
  void SetMaxFoodCapacity(int maxFoodCapacity);
  void SetMaxFoodLevel(int level);
  void SetIncreaseFoodUpgradePrice(int price);
  void SetAnimalImage(Picture picture);
  void SetCurrentFoodText(int currentFood, int maxFoodCapacity, ResourceType animalType);
  void SetCurrentGold(int currentGold, ResourceType animalType);

  void ShowPanelEnclos();
  void HidePanelEnclos();
  bool IsShown() const;
  void InitFeedingSystem(FoodFiller* feeder);
  // The screen point collected gold flies from: x, y in pixels from the bottom left, z 0.
  glm::vec3 GetGoldImagePosition() const;

  // The close button's action: the keeper walks again and the panel goes away.
  void ClosePanel();

  // The panel's own gold format: "10.0k", "2.5M", a plain number below 10000.
  static std::string FormatGold(int amount);
  static std::string FormatGoldString(int realGold, int divider, const char* letter);
  // ELEPHANT -> "Elephant", POLARBEAR -> "Polarbear".
  static std::string DisplayName(ResourceType animalType);
  // The text key of the species' name in the panel's header: ELEPHANT -> "TextElephant".
  static std::string NameKey(ResourceType animalType);

  // While shown, the buttons follow the enclosure's state as it changes (gold that visitors pay,
  // an animal caught, the feeder filling), not only at the opening.
  void Update() override;
  // The hint key for where a species is caught: "TextCatchInSavanna" and so on.
  static const char* CatchHintKey(ResourceType species);

 private:
  GameObject* PanelObject() const;
  void RefreshButtons();
  void SetButtons(ResourceType species, int capacityPrice, int animals, bool feederFull);
  void SayWhyOff(const char* key);
  Ref<Enclos> shownEnclosure_;
};

}  // namespace lumora
