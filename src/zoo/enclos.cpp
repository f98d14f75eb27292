#include "zoo/enclos.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/game_manager.h"
#include "core/unique_id.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/store/stored_settings.h"
#include "visitors/boat.h"
#include "world/world_manager.h"

namespace lumora {

std::string Enclos::GetUniqueId() {
  // Once, from the resting position: later moves never change the keys.
  if (uniqueId_.empty()) uniqueId_ = BuildUniqueId(gameObject()->name, transform().position());
  return uniqueId_;
}

std::string Enclos::Key(const char* suffix) { return GetUniqueId() + suffix; }

bool Enclos::IsUnlocked() const {
  return animalType == ResourceType::ELEPHANT || Settings().HasKey(NameOf(animalType));
}

void Enclos::Awake() {
  GetUniqueId();
  gameManager_ = FindObjectOfType<GameManager>();
  StoredSettings& s = Settings();
  numberOfAnimals = s.GetInt(Key(NUMBER_OF_ANIMALS_PPREF), 0);
  addAnimalUpgradeCount = s.GetInt(Key(ADD_ANIMAL_UPGRADE_COUNT_PPREF), 0);
  increaseFoodUpgradeCount = s.GetInt(Key(INCREASE_FOOD_UPGRADE_COUNT_PPREF), 0);
  currentGold = s.GetInt(Key(GOLD_PPREF), 0);
  RecomputeStats();
  maxFoodCapacity = s.GetInt(Key(MAX_FOOD_PPREF), FOOD_MINIMAL_CAPACITY);
  currentFoodCapacity = s.GetInt(Key(CURRENT_FOOD_PPREF), 0);
  ManageOfflineGains(false);
}

void Enclos::RecomputeStats() {
  totalFoodConsumption = numberOfAnimals * foodConsumptionPerAnimal;
  currentIncomePerVisitor = numberOfAnimals * baseIncomePerAnimal;
}

void Enclos::ManageOfflineGains(bool resumeApplication) {
  // Single precision throughout, as the income model was tuned with.
  float t = GameManager::GetOfflineElapsedTime();
  float lasts = 0;
  if (totalFoodConsumption >= 1)
    lasts = std::ceil(static_cast<float>(currentFoodCapacity) / static_cast<float>(totalFoodConsumption) * 60.0f);
  t = std::min(t, lasts);

  int eaten = static_cast<int>(t * static_cast<float>(totalFoodConsumption) / 60.0f);
  currentFoodCapacity = std::max(0, currentFoodCapacity - eaten);

  Boat* boat = FindObjectOfType<Boat>(true);
  int unlocked = WorldManager::GetNumberOfUnlockedEnclosure();
  float visitsPerSecond = 0;
  if (boat && unlocked > 0) {
    visitsPerSecond = static_cast<float>(boat->GetMaxVisitorNumber()) / static_cast<float>(AVERAGE_DELAY_BETWEEN_VISITS) /
                      static_cast<float>(unlocked) * (static_cast<float>(boat->GetVisitorSpeed()) / 100.0f);
  }
  float factor = GameManager::wasPlayerConnected && !resumeApplication ? 1.0f : OFFLINE_GAIN_FACTOR;
  double gain = std::ceil(t * visitsPerSecond * factor * static_cast<float>(currentIncomePerVisitor));
  int g = static_cast<int>(std::clamp(gain, 0.0, static_cast<double>(INT_MAX)));

  int64_t pile = static_cast<int64_t>(Settings().GetInt(Key(GOLD_PPREF), 0)) + g;
  currentGold = static_cast<int>(std::min<int64_t>(pile, INT_MAX));
  PersistStats();
  offlineEarnings = g;
  offlineEarningsDone = true;
}

void Enclos::PersistStats() {
  StoredSettings& s = Settings();
  s.SetInt(Key(CURRENT_FOOD_PPREF), currentFoodCapacity);
  s.SetInt(Key(GOLD_PPREF), currentGold);
  s.Save();
}

void Enclos::EmptyGolds() {
  currentGold = 0;
  Settings().SetInt(Key(GOLD_PPREF), currentGold);
}

}  // namespace lumora
