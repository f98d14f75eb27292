#pragma once
// An enclosure: animals of one species, a feeder whose food runs down minute by minute, a gold
// pile that grows when visitors pay, and the income earned while the game was closed.
#include <array>
#include <string>
#include <vector>

#include "core/resource_type.h"
#include "core/upgrade_ladder.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/store/stored_settings.h"

namespace lumora {

class FoodFiller;
class GameManager;
class GameObject;
class InventoryManager;
class MoneyTable;
class UIEnclosManager;

class Enclos : public Component {
 public:
  static constexpr int maxVisualAnimalCapacity = 3;
  static constexpr int FOOD_MINIMAL_CAPACITY = 2000;
  static constexpr int MAX_FOOD_INCREASE_PER_UPGRADE = 500;
  static constexpr std::array<int, 20> INCREASE_MAX_FOOD_UPGRADE_PRICES{
      50,    100,    200,    400,    1000,    3000,    7500,    17000,   28000,    45000,
      89000, 150000, 300000, 600000, 1000000, 2000000, 4000000, 8000000, 16000000, 32000000};
  static constexpr UpgradeLadder MAX_FOOD_LADDER{INCREASE_MAX_FOOD_UPGRADE_PRICES, UpgradeLadder::Top::Ends};
  static constexpr int FOOD_MAXIMAL_CAPACITY =
      FOOD_MINIMAL_CAPACITY + MAX_FOOD_INCREASE_PER_UPGRADE * static_cast<int>(INCREASE_MAX_FOOD_UPGRADE_PRICES.size());
  static constexpr int FOOD_PERCENTAGE_TO_ADD_WHEN_FILLING = 1;
  static constexpr float DELAY_BETWEEN_FOOD_DECREASE = 60.0f;
  static constexpr float OFFLINE_GAIN_FACTOR = 0.1f;
  static constexpr float MIN_FOOD_MESH_SCALE = 0.05f;

  // The stored keys (after the enclosure's id) and the values each may take. The number of
  // animals is bounded so that what it multiplies (the income per visitor, a hundred of which
  // is the largest pile the panel expects, and the food eaten a minute) stays an int.
  static constexpr const char* NUMBER_OF_ANIMALS_PPREF = "_NUMBER_OF_ANIMALS";
  StoredRange NumberOfAnimalsRange() const;
  static constexpr const char* ADD_ANIMAL_UPGRADE_COUNT_PPREF = "_ADD_ANIMAL_UPGRADE_COUNT";
  static constexpr StoredRange ADD_ANIMAL_UPGRADE_COUNT_RANGE{0, INT_MAX};
  static constexpr const char* MAX_FOOD_PPREF = "_MAX_FOOD";
  static constexpr StoredRange MAX_FOOD_RANGE{FOOD_MINIMAL_CAPACITY, FOOD_MAXIMAL_CAPACITY};
  static constexpr const char* INCREASE_FOOD_UPGRADE_COUNT_PPREF = "_INCREASE_FOOD_UPGRADE_COUNT";
  static constexpr StoredRange INCREASE_FOOD_UPGRADE_COUNT_RANGE{
      0, static_cast<int>(INCREASE_MAX_FOOD_UPGRADE_PRICES.size())};
  static constexpr const char* CURRENT_FOOD_PPREF = "_CURRENT_FOOD";  // 0 up to the stored capacity
  static constexpr const char* GOLD_PPREF = "_GOLD";
  static constexpr StoredRange GOLD_RANGE{0, INT_MAX, StoredRange::Outside::Default};
  static constexpr int PILE_OF_VISITORS = 100;  // the pile the panel shows as full, in visitors' payments

  // Set in the scene.
  ResourceType animalType = ResourceType::ELEPHANT;
  int baseIncomePerAnimal = 10;
  int foodConsumptionPerAnimal = 1;
  Template animalTemplate;  // a wandering animal: AIAnimalEnclos, a navigation agent, an animator
  Ref<UIEnclosManager> uiEnclosManager;
  Picture foodSprite;
  Picture animalSprite;
  Ref<GameObject> cashSignSprite;
  Ref<GameObject> outOfFoodSignSprite;  // has a child "ImageFood"

  // Found on creation; foodMesh is handed over by the feeder when it builds it.
  Ref<FoodFiller> foodFiller;
  Ref<MoneyTable> moneyTable;
  Ref<GameObject> waypoint;
  std::vector<Ref<GameObject>> animalsSpawns;
  Ref<GameObject> foodMesh;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  void AddAnimal(bool force);
  void ForceAddAnimal();
  void IncreaseMaxFood();
  void StartFillingFood();
  void AddFood();
  void EndFillingFood();
  bool IsFullOfFood() const { return currentFoodCapacity >= maxFoodCapacity; }
  void ForceFullFood();
  void GenerateGold();
  void ClaimGold();
  void ClaimGoldNoFX();
  void ClaimGoldAmmount(int ammount);
  void EmptyGolds();
  void ManageOfflineGains(bool resumeApplication);
  void PersistStats();
  bool IsUnlocked() const;
  std::string GetUniqueId();

  // -1 once every capacity upgrade is bought.
  int GetIncreaseMaxFoodPrice() const;
  int GetCurrentFood() const { return currentFoodCapacity; }
  int GetMaxFoodCapacity() const { return maxFoodCapacity; }
  float GetFoodCapacityPercentage() const;
  int GetCurrentFoodConsumption() const;
  int GetRemainingFoodTime();
  int GetCurrentGold() const { return currentGold; }
  int GetCurrentIncomePerVisitor() const { return currentIncomePerVisitor; }
  int GetTheoricalMaxGold() const { return currentIncomePerVisitor * PILE_OF_VISITORS; }
  // A visitor who saw the pen pays only when the animals have food and bring an income.
  bool PaysVisitors() const { return currentFoodCapacity > 0 && currentIncomePerVisitor > 0; }
  ResourceType GetAnimalType() const { return animalType; }
  bool IsFeedingRoutineRunning() const { return IsRoutineRunning(feedingRoutine_); }

  int numberOfAnimals = 0;
  int addAnimalUpgradeCount = 0;
  int maxFoodCapacity = FOOD_MINIMAL_CAPACITY;
  int increaseFoodUpgradeCount = 0;
  int currentFoodCapacity = 0;
  int currentGold = 0;
  int totalFoodConsumption = 0;
  int currentIncomePerVisitor = 0;
  int currentVisualAnimals = 0;
  int offlineEarnings = 0;
  bool offlineEarningsDone = false;

 private:
  void FindWaypoint();
  void RecomputeStats();
  void SpawnVisualAnimals();
  Routine AnimalSpawn();
  Routine FeedingRoutine();
  void StartFeedingRoutine();
  void StopFeedingRoutine();
  void ScaleFoodMesh();
  void OpenPanel();
  bool PanelShowsThisSpecies() const;
  void UpdatePanelFoodText();
  void UpdateBills();
  void Feedback();
  void StoreFood();
  // The pile's new amount, stored and shown on the panel; the caller's move saves it.
  void SetPile(int gold);
  std::string Key(const char* suffix);

  std::string uniqueId_;
  Ref<GameManager> gameManager_;
  Ref<InventoryManager> inventory_;
  RoutineId feedingRoutine_;
};

}  // namespace lumora
