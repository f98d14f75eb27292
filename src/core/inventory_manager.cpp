/*
 * Keeps the counts of gold and animals in the resources map and mirrors them to the stored
 * settings and the HUD. InitializeInventory has to come first: a gain made before it would start
 * from 0 and overwrite the saved count. After that, gains and purchases edit the map and pass
 * through Store, which writes, saves and refreshes. The unlocked-animal queries bypass the map and
 * read the settings directly.
 */
#include "core/inventory_manager.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/shared_state.h"
#include "platform/outside/outside_services.h"
#include "platform/store/stored_settings.h"
#include "services/ga_events.h"
#include "ui/ui_manager.h"

namespace lumora {

std::map<ResourceType, Picture> InventoryManager::animalSprites;
[[maybe_unused]] const bool inventoryManagerResets = SharedState::Register(&InventoryManager::ResetStatics);

// GOLD is kept under "Inventory_GOLD"; the prefix keeps a count apart from the unlock flag, which
// sits under the bare name, such as "GIRAFFE".
std::string InventoryManager::GetPPrefKey(ResourceType type) {
  return std::string(INVENTORY_PROPERTY_VALUE_PPREF) + std::string(NameOf(type));
}

std::string InventoryManager::AnimalSpritePath(ResourceType type) {
  std::string name(NameOf(type));
  // The lambda takes an unsigned char because std::tolower is undefined for negative char values.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return "AnimalSprites/" + name;
}

void InventoryManager::InitializeInventory() {
  resources.clear();
  animalSprites.clear();
  StoredSettings& s = Settings();
  for (ResourceType type : AllResourceTypes()) {
    resources[type] = s.GetInt(GetPPrefKey(type), 0, COUNT_RANGE);
    // GOLD gets no picture, so GetAnimalTypeSprite answers an empty Picture for it.
    if (type != ResourceType::GOLD) animalSprites[type] = Resources::Load(AnimalSpritePath(type));
  }
  if (uiManager) uiManager->UpdateFullResources(this);
}

void InventoryManager::Store(ResourceType type) {
  StoredSettings& s = Settings();
  s.SetInt(GetPPrefKey(type), resources[type]);
  s.Save();
  if (uiManager) uiManager->UpdateFullResources(this);
}

void InventoryManager::GainResource(int ammount, ResourceType type) {
  ammount = std::max(0, ammount);
  int& count = resources[type];  // made with 0 when missing
  // Written as a subtraction so that the test itself can't overflow: with 2147483600 held and 100
  // gained, 2147483547 is below the count, and the count stops at MAX_COUNT.
  if (MAX_COUNT - ammount < count) {
    AnalyticsService().NewDesignEvent(GAEvents::MAX_GOLD_REACHED);
    count = MAX_COUNT;
  } else {
    count += ammount;
  }
  Store(type);
  if (type == ResourceType::GOLD) AnalyticsService().NewDesignEvent(GAEvents::PLAYER_GOLD, count);
}

void InventoryManager::ConsumeResource(int ammount, ResourceType type) {
  auto it = resources.find(type);
  if (it == resources.end()) return;
  // Takes no more than is held, so the count never drops below 0: asked for 50 with 30 held, it
  // takes 30. A negative amount takes nothing.
  it->second -= std::min(it->second, std::max(0, ammount));
  Store(type);
}

int InventoryManager::GetResourceAmmount(ResourceType type) const {
  auto it = resources.find(type);
  return it == resources.end() ? 0 : it->second;
}

bool InventoryManager::CanAfford(int price, ResourceType type) const { return GetResourceAmmount(type) >= price; }

Picture InventoryManager::GetAnimalTypeSprite(ResourceType type) {
  auto it = animalSprites.find(type);
  return it == animalSprites.end() ? Picture{} : it->second;
}

std::vector<ResourceType> InventoryManager::GetAllUnlockedAnimalTypes() {
  std::vector<ResourceType> unlocked;
  StoredSettings& s = Settings();
  for (ResourceType type : AllResourceTypes()) {
    if (type == ResourceType::GOLD) continue;
    // ELEPHANT needs no stored flag, so the list is never empty and GetRandomUnlockedAnimalType
    // has an entry to pick.
    if (type == ResourceType::ELEPHANT || s.GetInt(NameOf(type), 0) != 0) unlocked.push_back(type);
  }
  return unlocked;
}

ResourceType InventoryManager::GetRandomUnlockedAnimalType() {
  auto unlocked = GetAllUnlockedAnimalTypes();
  return unlocked[static_cast<size_t>(Random::Range(0, static_cast<int>(unlocked.size())))];
}

}  // namespace lumora
