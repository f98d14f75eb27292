#include "player/animal_spawn_manager.h"

#include <fmt/format.h>
#include <algorithm>

#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/store/stored_settings.h"

namespace lumora {

bool AnimalSpawnManager::IsUnlocked(ResourceType species) { return Settings().HasKey(NameOf(species)); }

void AnimalSpawnManager::Start() {
  gameManager_ = FindObjectOfType<GameManager>();
  StartRoutine(StartUp());
}

Routine AnimalSpawnManager::StartUp() {
  // 1.
  Ref<GameManager> game = gameManager_;
  co_await WaitUntil([game] { return game && game->isReady; });
  // 2.-4.
  RemoveLockedAnimals();
  SelectSpawnPoints();
  if (animalTemplates.empty()) co_return;  // nothing unlocked here: no animal, never ready
  SpawnAnimals();
  // 5.
  isReady = true;
}

void AnimalSpawnManager::RemoveLockedAnimals() {
  std::erase_if(animalTemplates, [](const AnimalTemplate& t) { return !IsUnlocked(t.species); });
}

// Two distinct points per zone, drawn at random, never one already chosen. A zone with fewer
// points than that gives what it has, said once: a content fault, never an endless redraw.
void AnimalSpawnManager::SelectSpawnPoints() {
  selectedSpawnPoints.clear();
  for (const Ref<GameObject>& zone : {zone1, zone2, zone3, zone4}) {
    if (!zone) continue;
    const std::vector<Transform*>& points = zone->transform.children();
    int count = static_cast<int>(points.size());
    if (count < NUMBER_OF_ANIMALS_PER_ZONE)
      LogOnce(fmt::format("spawn.zone.{}", zone->name),
              fmt::format("the spawn zone {} has {} point(s), fewer than the {} it needs", zone->name, count,
                          NUMBER_OF_ANIMALS_PER_ZONE));
    for (int chosen = 0; chosen < std::min(count, NUMBER_OF_ANIMALS_PER_ZONE); ++chosen) {
      GameObject* point = nullptr;
      do {
        point = points[static_cast<size_t>(Random::Range(0, count))]->gameObject();
      } while (std::any_of(selectedSpawnPoints.begin(), selectedSpawnPoints.end(),
                           [point](const Ref<GameObject>& p) { return p.Get() == point; }));
      selectedSpawnPoints.emplace_back(point);
    }
  }
}

// Round-robin in the list's order: three species give 1, 2, 3, 1, 2, 3, 1, 2.
void AnimalSpawnManager::SpawnAnimals() {
  size_t index = 0;
  for (const Ref<GameObject>& point : selectedSpawnPoints) {
    const AnimalTemplate& t = animalTemplates[index];
    if (point && t.make) Instantiate(t.make, point->transform.position(), point->transform.rotation());
    index = index + 1 < animalTemplates.size() ? index + 1 : 0;
  }
}

}  // namespace lumora
