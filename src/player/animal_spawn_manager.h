#pragma once
// The wild animals of a hunting biome: when the scene starts, two of them at spawn points drawn
// in each of four zones, eight in all, of the species the player has unlocked in the zoo, dealt
// round-robin in the biome's own species order. Every visit starts afresh; nothing is stored.
#include <array>
#include <vector>

#include "core/resource_type.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace lumora {

class GameManager;
class GameObject;

class AnimalSpawnManager : public Component {
 public:
  static constexpr int NUMBER_OF_ANIMALS_PER_ZONE = 2;

  // A wild animal's template and the species it makes. A template is a function here, not an
  // object to look into, so its species stands beside it. An empty template leaves its point
  // empty.
  struct AnimalTemplate {
    ResourceType species = ResourceType::ELEPHANT;
    Template make;
  };

  // Set in the scene: each zone's children are its spawn points (position and rotation); the
  // templates in the biome's species order.
  Ref<GameObject> zone1, zone2, zone3, zone4;
  std::vector<AnimalTemplate> animalTemplates;

  std::vector<Ref<GameObject>> selectedSpawnPoints;
  bool isReady = false;

  void Start() override;

  // A species counts as unlocked when its bare name is stored, whatever the value.
  static bool IsUnlocked(ResourceType species);

 private:
  Routine StartUp();
  void RemoveLockedAnimals();
  void SelectSpawnPoints();
  void SpawnAnimals();

  Ref<GameManager> gameManager_;
};

}  // namespace lumora
