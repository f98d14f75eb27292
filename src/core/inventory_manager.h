#pragma once
// The only holder of gold and animal counts. Every change is stored and flushed at once and
// pushed to the HUD.
#include <map>
#include <string>
#include <vector>

#include "core/resource_type.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/resources.h"
#include "platform/store/stored_settings.h"

namespace lumora {

class UIManager;

class InventoryManager : public Component {
 public:
  static constexpr const char* INVENTORY_PROPERTY_VALUE_PPREF = "Inventory_";
  static constexpr int MAX_COUNT = 2147483647;
  static constexpr StoredRange COUNT_RANGE{0, MAX_COUNT};  // what the inventory's keys may hold

  Ref<UIManager> uiManager;
  std::map<ResourceType, int> resources;
  static std::map<ResourceType, Picture> animalSprites;
  static void ResetStatics() { animalSprites.clear(); }

  void InitializeInventory();
  void GainResource(int ammount, ResourceType resourceType);
  void ConsumeResource(int ammount, ResourceType resourceType);
  int GetResourceAmmount(ResourceType resourceType) const;
  bool CanAfford(int price, ResourceType resourceType) const;

  static Picture GetAnimalTypeSprite(ResourceType resourceType);
  static std::vector<ResourceType> GetAllUnlockedAnimalTypes();
  static ResourceType GetRandomUnlockedAnimalType();
  // "AnimalSprites/" + the species name in lower case.
  static std::string AnimalSpritePath(ResourceType resourceType);

 private:
  static std::string GetPPrefKey(ResourceType resourceType);
  void Store(ResourceType resourceType);
};

}  // namespace lumora
