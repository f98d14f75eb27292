#pragma once
// The real zoo run headless for trips to the hunting biomes: the save it starts from (pens of a
// species of every biome, a few floor pads bought, the boat's visitors), the game's own scene
// change, and when a scene counts as ready to play.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "core/game_manager.h"
#include "core/inventory_manager.h"
#include "core/loading_screen_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/navigation_system.h"
#include "player/animal_spawn_manager.h"
#include "support/headless_fixture.h"
#include "visitors/boat.h"
#include "world/platform.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"

namespace lumora {

inline constexpr int START_GOLD = 1'000'000;
inline constexpr int READY_FRAMES = 1800;
inline constexpr SceneType BIOMES[] = {SceneType::SAVANA, SceneType::FOREST, SceneType::ARCTIC, SceneType::JUNGLE,
                                       SceneType::JURASSIC};

// The species penned in the zoo before the first trip, one of every biome so that each hunting
// scene has wild animals: animals and food in the feeder (the giraffes' runs out while away).
struct TravelPen {
  ResourceType species;
  int animals;
  int food;
};
inline constexpr TravelPen PENS[] = {{ResourceType::ELEPHANT, 3, Enclos::FOOD_MINIMAL_CAPACITY},
                                     {ResourceType::GIRAFFE, 2, 30},
                                     {ResourceType::BEAR, 1, 500},
                                     {ResourceType::PENGUIN, 1, 500},
                                     {ResourceType::GORILLA, 1, 500},
                                     {ResourceType::TREX, 1, 500}};

class BiomeTripTest : public HeadlessFixture {
 protected:
  // The save, written before the zoo loads: the zoo is built once into a scene whose build stays
  // open, so no hook runs, just to read the ids its keys begin with. The pens' enclosure pads
  // and the first floor pads are bought.
  void StartZoo(int floorPads, int maxVisitors) {
    settings().SetInt(std::string(InventoryManager::INVENTORY_PROPERTY_VALUE_PPREF) + "GOLD", START_GOLD);
    {
      Scene plan(engine(), 99, "Plan");
      plan.BeginBuild();
      BuildZoo(plan);
      for (Platform* p : plan.FindObjectsOfType<Platform>(true)) {
        Enclos* e = p->GetComponentInChildren<Enclos>(true);
        bool penned = e && std::any_of(std::begin(PENS), std::end(PENS),
                                       [e](const TravelPen& pen) { return pen.species == e->animalType; });
        bool floor = !e && p->platformType == PLATFORM_TYPE::DEFAULT && floorPads > 0;
        if (!penned && !floor) continue;
        floorPads -= floor ? 1 : 0;
        settings().SetInt(p->GetUniqueId(), Platform::UNLOCKED_PPREF_CODE);
        boughtPads_.push_back(p->GetUniqueId());
      }
      for (Enclos* e : plan.FindObjectsOfType<Enclos>(true))
        for (const TravelPen& pen : PENS)
          if (pen.species == e->animalType) {
            settings().SetInt(e->GetUniqueId() + Enclos::NUMBER_OF_ANIMALS_PPREF, pen.animals);
            settings().SetInt(e->GetUniqueId() + Enclos::CURRENT_FOOD_PPREF, pen.food);
          }
      Boat* boat = plan.FindObjectOfType<Boat>(true);
      ASSERT_TRUE(boat) << "the zoo has its boat";
      settings().SetInt(boat->GetUniqueId() + Boat::MAX_VISITOR_PPREF, maxVisitors);
    }
    MakeSdkReady();
    LoadGameScene(static_cast<int>(SceneType::ZOO));
    ASSERT_TRUE(StepUntil([this] { return SceneReady(SceneType::ZOO); }, READY_FRAMES)) << "the zoo comes up";
  }

  // The scene is the active one and ready to play: its conductor is ready, no loading screen
  // shows, and the zoo's world is initialised or the biome's animals are out on its walkable
  // mesh with no rebuild pending.
  bool SceneReady(SceneType type) {
    if (engine().scenes().loadPending() || ActiveScene().buildIndex() != static_cast<int>(type)) return false;
    auto* game = FindObjectOfType<GameManager>();
    if (!game || !game->isReady) return false;
    if (LoadingScreenManager::instance && LoadingScreenManager::instance->isShown()) return false;
    if (type == SceneType::ZOO) return WorldManager::instance && WorldManager::instance->initialized;
    auto* spawner = FindObjectOfType<AnimalSpawnManager>();
    const NavigationStats& nav = engine().navigation().stats();
    return spawner && spawner->isReady && NavMesh::HasMesh() && nav.rebuildsApplied >= nav.rebuildsStarted;
  }

  // Through the game's own scene change, the one every trip goes through.
  bool Travel(SceneType to) {
    auto* game = FindObjectOfType<GameManager>();
    if (!game) return false;
    game->LoadScene(static_cast<int>(to));
    return StepUntil([this, to] { return SceneReady(to); }, READY_FRAMES);
  }

  static int Gold() {
    auto* inventory = FindObjectOfType<InventoryManager>();
    return inventory ? inventory->GetResourceAmmount(ResourceType::GOLD) : -1;
  }
  // The species' enclosure, before the pads have woken too.
  static Enclos* PenOf(ResourceType species) {
    for (Enclos* e : ActiveScene().FindObjectsOfType<Enclos>(true))
      if (e->GetAnimalType() == species) return e;
    return nullptr;
  }

  std::vector<std::string> boughtPads_;
};

}  // namespace lumora
