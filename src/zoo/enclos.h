#pragma once
// An enclosure: animals of one species, a feeder whose food runs down, a gold pile that grows
// when visitors pay, and the income earned while the game was closed. What is here is what
// the start-up and the welcome-back reward need: stored state, offline gains and the pile.
#include <string>

#include "core/resource_type.h"
#include "platform/engine/component.h"

namespace lumora {

class GameManager;

class Enclos : public Component {
 public:
  static constexpr int FOOD_MINIMAL_CAPACITY = 2000;
  static constexpr float OFFLINE_GAIN_FACTOR = 0.1f;
  static constexpr int AVERAGE_DELAY_BETWEEN_VISITS = 40;

  static constexpr const char* NUMBER_OF_ANIMALS_PPREF = "_NUMBER_OF_ANIMALS";
  static constexpr const char* ADD_ANIMAL_UPGRADE_COUNT_PPREF = "_ADD_ANIMAL_UPGRADE_COUNT";
  static constexpr const char* MAX_FOOD_PPREF = "_MAX_FOOD";
  static constexpr const char* INCREASE_FOOD_UPGRADE_COUNT_PPREF = "_INCREASE_FOOD_UPGRADE_COUNT";
  static constexpr const char* CURRENT_FOOD_PPREF = "_CURRENT_FOOD";
  static constexpr const char* GOLD_PPREF = "_GOLD";

  // Set in the scene.
  ResourceType animalType = ResourceType::ELEPHANT;
  int baseIncomePerAnimal = 10;
  int foodConsumptionPerAnimal = 1;

  void Awake() override;

  void ManageOfflineGains(bool resumeApplication);
  void PersistStats();
  void EmptyGolds();
  bool IsUnlocked() const;
  std::string GetUniqueId();

  int GetCurrentFood() const { return currentFoodCapacity; }
  int GetMaxFoodCapacity() const { return maxFoodCapacity; }
  int GetCurrentGold() const { return currentGold; }
  int GetCurrentIncomePerVisitor() const { return currentIncomePerVisitor; }
  ResourceType GetAnimalType() const { return animalType; }

  int numberOfAnimals = 0;
  int addAnimalUpgradeCount = 0;
  int maxFoodCapacity = FOOD_MINIMAL_CAPACITY;
  int increaseFoodUpgradeCount = 0;
  int currentFoodCapacity = 0;
  int currentGold = 0;
  int totalFoodConsumption = 0;
  int currentIncomePerVisitor = 0;
  int offlineEarnings = 0;
  bool offlineEarningsDone = false;

 private:
  void RecomputeStats();
  std::string Key(const char* suffix);

  std::string uniqueId_;
  GameManager* gameManager_ = nullptr;
};

}  // namespace lumora
