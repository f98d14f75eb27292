// The wild animals of a hunting biome at the scene's start: two per zone at distinct points, of
// the unlocked species only, dealt round-robin in the biome's order, once the conductor is ready.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/sdk_initializer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "player/animal_spawn_manager.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

class AnimalSpawnManagerTest : public HeadlessFixture {
 protected:
  // A biome scene with a conductor, zones of the given sizes and one template per species; the
  // animals it makes are named after their species.
  AnimalSpawnManager* Build(std::vector<int> zoneSizes, std::vector<ResourceType> species) {
    Scene& s = LoadEmptyScene(1, "Biome");
    s.BeginBuild();
    s.Create("GameManager")->AddComponent<GameManager>();
    spawner_ = s.Create("AnimalSpawnManager")->AddComponent<AnimalSpawnManager>();
    Ref<GameObject>* zones[] = {&spawner_->zone1, &spawner_->zone2, &spawner_->zone3, &spawner_->zone4};
    for (size_t z = 0; z < zoneSizes.size(); ++z) {
      GameObject* zone = s.Create("Zone" + std::to_string(z + 1));
      for (int p = 0; p < zoneSizes[z]; ++p) {
        GameObject* point = s.Create("Point", zone);
        point->transform.localPosition = {static_cast<float>(z * 10), 1.0f, static_cast<float>(p)};
      }
      *zones[z] = zone;
    }
    for (ResourceType type : species)
      spawner_->animalTemplates.push_back(
          {type, [type](Scene& scene) { return scene.Create("Wild_" + std::string(NameOf(type))); }});
    s.EndBuild();
    return spawner_;
  }

  // The animals made, in creation order, by species name.
  std::vector<std::string> Animals() {
    std::vector<std::string> names;
    for (GameObject* o : ActiveScene().GetRootGameObjects())
      if (o->name.rfind("Wild_", 0) == 0) names.push_back(o->name.substr(5));
    return names;
  }

  AnimalSpawnManager* spawner_ = nullptr;
};

TEST_F(AnimalSpawnManagerTest, OnlyTheUnlockedSpeciesAreDealtRoundRobinOnceTheConductorIsReady) {
  struct Case {
    const char* label;
    std::vector<std::pair<const char*, int>> flags;
    std::vector<std::string> animals;
  };
  const std::vector<Case> cases = {
      {"only the first of three",
       {{"ELEPHANT", 1}},
       {"ELEPHANT", "ELEPHANT", "ELEPHANT", "ELEPHANT", "ELEPHANT", "ELEPHANT", "ELEPHANT", "ELEPHANT"}},
      {"all three",
       {{"ELEPHANT", 1}, {"GIRAFFE", 1}, {"LION", 1}},
       {"ELEPHANT", "GIRAFFE", "LION", "ELEPHANT", "GIRAFFE", "LION", "ELEPHANT", "GIRAFFE"}},
      {"a flag stored as 0 still counts",
       {{"GIRAFFE", 0}},
       {"GIRAFFE", "GIRAFFE", "GIRAFFE", "GIRAFFE", "GIRAFFE", "GIRAFFE", "GIRAFFE", "GIRAFFE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (const char* key : {"ELEPHANT", "GIRAFFE", "LION"}) settings().DeleteKey(key);
    for (const auto& [key, value] : c.flags) settings().SetInt(key, value);
    SDKInitializer::isOrvaneSDKReady = false;
    Build({3, 3, 4, 5}, {ResourceType::ELEPHANT, ResourceType::GIRAFFE, ResourceType::LION});
    Step(5);
    EXPECT_FALSE(spawner_->isReady) << "waits for the conductor";
    EXPECT_TRUE(Animals().empty());

    MakeSdkReady();
    ASSERT_TRUE(StepUntil([this] { return spawner_->isReady; }, 120));
    EXPECT_EQ(Animals(), c.animals);

    // Two distinct points per zone, in zone order, and each animal stands on its point.
    ASSERT_EQ(spawner_->selectedSpawnPoints.size(), 8u);
    std::set<GameObject*> distinct;
    for (size_t i = 0; i < 8; ++i) {
      GameObject* point = spawner_->selectedSpawnPoints[i].Get();
      distinct.insert(point);
      EXPECT_EQ(point->transform.parent()->gameObject()->name, "Zone" + std::to_string(i / 2 + 1));
    }
    EXPECT_EQ(distinct.size(), 8u) << "no point used twice";
  }
}

TEST_F(AnimalSpawnManagerTest, AZoneShortOfPointsGivesWhatItHasAndNothingUnlockedMakesNoAnimal) {
  settings().SetInt("ELEPHANT", 1);
  MakeSdkReady();
  testing::internal::CaptureStderr();
  Build({2, 1, 0, 2}, {ResourceType::ELEPHANT});
  ASSERT_TRUE(StepUntil([this] { return spawner_->isReady; }, 120)) << "no endless redraw";
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Animals().size(), 5u);
  EXPECT_NE(log.find("Zone2 has 1 point(s)"), std::string::npos) << log;
  EXPECT_NE(log.find("Zone3 has 0 point(s)"), std::string::npos) << log;

  settings().DeleteKey("ELEPHANT");
  Build({3, 3, 3, 3}, {ResourceType::GIRAFFE, ResourceType::ELEPHANT});
  Step(30);
  EXPECT_TRUE(Animals().empty());
  EXPECT_FALSE(spawner_->isReady) << "a biome with nothing unlocked never reports ready";
}

}  // namespace
}  // namespace lumora
