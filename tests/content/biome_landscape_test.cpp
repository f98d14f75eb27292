// Each hunting biome as it loads: a walkable play area of at least 60 x 60 units in one piece,
// reachable all over from the keeper's start; spawn points on it; the pad and the spawn zones
// clear of solid scenery; solid scenery inside the play area cut out of the walkable mesh; and
// the keeper standing on the rolling ground.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/biome/biome_site.h"
#include "content/biome/landscape.h"
#include "content/models/world.h"
#include "content/scenes.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "player/ai_animal.h"
#include "player/animal_spawn_manager.h"
#include "support/headless_fixture.h"
#include "world/biome_manager.h"

namespace lumora {
namespace {

constexpr float PLAY_HALF = 30.0f;  // the play area: a square 60 units across about the centre
constexpr float GRID_STEP = 3.0f;

class BiomeLandscapeTest : public HeadlessFixture, public ::testing::WithParamInterface<SceneType> {
 protected:
  void SetUp() override {
    // Every species of the biome unlocked, so its animals come out to roam the landscape.
    for (ResourceType species : BiomeManager::SpeciesOf(BiomeOfScene(GetParam())))
      settings().SetInt(NameOf(species), 1);
    MakeSdkReady();
    LoadGameScene(static_cast<int>(GetParam()));
    ASSERT_TRUE(StepUntil([] { return NavMesh::HasMesh(); }, 600));
  }

  const BiomeSite& site() const { return BiomeSiteOf(GetParam()); }

  // The walkable point right below or above (x, z), if the mesh is there.
  static bool WalkableAt(glm::vec2 xz, SceneType biome, NavMeshHit& hit, float tolerance = 0.3f) {
    glm::vec3 at{xz.x, BiomeGroundHeight(biome, xz), xz.y};
    if (!NavMesh::SamplePosition(at, hit, 1.0f)) return false;
    return glm::length(glm::vec2(hit.position.x - at.x, hit.position.z - at.z)) < tolerance;
  }

  static bool Reachable(glm::vec3 from, glm::vec3 to) {
    std::vector<glm::vec3> corners;
    bool complete = false;
    if (!NavMesh::CalculatePath(from, to, ALL_AREAS, corners, complete) || !complete || corners.empty()) return false;
    return glm::length(corners.back() - to) < 0.5f;
  }

  glm::vec3 Start() {
    NavMeshHit start;
    EXPECT_TRUE(NavMesh::SamplePosition(site().keeperStart, start, 0.5f)) << "the keeper starts on the mesh";
    return start.position;
  }
};

TEST_P(BiomeLandscapeTest, ThePlayAreaIsWalkableAndReachableAllOverFromTheStart) {
  glm::vec3 start = Start();
  int points = 0, walkable = 0;
  for (float x = -PLAY_HALF; x <= PLAY_HALF + 0.01f; x += GRID_STEP)
    for (float z = -PLAY_HALF; z <= PLAY_HALF + 0.01f; z += GRID_STEP) {
      ++points;
      NavMeshHit hit;
      if (!WalkableAt({x, z}, GetParam(), hit)) continue;
      ++walkable;
      EXPECT_TRUE(Reachable(start, hit.position)) << "(" << x << ", " << z << ") cut off from the start";
    }
  // Trees, rocks and water take their share; the rest is open ground.
  EXPECT_GE(walkable, points * 85 / 100) << walkable << " of " << points << " points walkable";
}

TEST_P(BiomeLandscapeTest, SpawnPointsLieOnTheMeshInClearZonesReachableFromTheStart) {
  glm::vec3 start = Start();
  for (glm::vec3 zone : site().zones) {
    glm::vec2 centre{zone.x, zone.z};
    float toStart = glm::length(centre - glm::vec2(start.x, start.z));
    EXPECT_GT(toStart, 8.0f) << "a zone on top of the keeper";
    EXPECT_LT(toStart, 23.0f) << "a zone far off";
    for (int p = 0; p < SPAWN_POINTS_PER_ZONE; ++p) {
      glm::vec2 point = centre + glm::vec2((static_cast<float>(p) - 1.0f) * SPAWN_POINT_SPACING, 0.0f);
      NavMeshHit hit;
      ASSERT_TRUE(WalkableAt(point, GetParam(), hit)) << "spawn point off the mesh";
      EXPECT_TRUE(Reachable(start, hit.position));
    }
    // Nothing solid within the zone's clearance: every point of it is walkable.
    for (float dx = -4.0f; dx <= 4.0f; dx += 1.0f)
      for (float dz = -4.0f; dz <= 4.0f; dz += 1.0f) {
        if (dx * dx + dz * dz > 16.0f) continue;
        NavMeshHit hit;
        EXPECT_TRUE(WalkableAt(centre + glm::vec2(dx, dz), GetParam(), hit)) << "scenery in a spawn zone";
      }
  }
}

TEST_P(BiomeLandscapeTest, ThePadStandsOnClearFlatGroundBesideTheStart) {
  glm::vec3 pad = site().helicopterPad;
  EXPECT_LT(glm::length(pad - site().keeperStart), 10.0f) << "the keeper starts beside the helicopter";
  Scene& scene = *engine().scenes().GetActiveScene();
  GameObject* marking = FindBelow(scene.Find(WORLD_OBJECT), "HelicopterPad");
  ASSERT_NE(marking, nullptr);
  EXPECT_LT(glm::length(marking->transform.position() - pad), 0.01f);
  for (float dx = -5.0f; dx <= 5.0f; dx += 1.0f)
    for (float dz = -5.0f; dz <= 5.0f; dz += 1.0f) {
      if (dx * dx + dz * dz > 25.0f) continue;
      NavMeshHit hit;
      glm::vec2 at{pad.x + dx, pad.z + dz};
      EXPECT_TRUE(WalkableAt(at, GetParam(), hit)) << "scenery on the pad";
      EXPECT_NEAR(BiomeGroundHeight(GetParam(), at), pad.y, 0.05f) << "the pad's ground rolls";
    }
}

TEST_P(BiomeLandscapeTest, SolidSceneryInThePlayAreaStopsTheKeeperAndIsCutOutOfTheMesh) {
  Scene& scene = *engine().scenes().GetActiveScene();
  GameObject* props = FindBelow(scene.Find(WORLD_OBJECT), PROPS_OBJECT);
  ASSERT_NE(props, nullptr);
  int inside = 0;
  for (NavMeshObstacleBox* obstacle : scene.FindObjectsOfType<NavMeshObstacleBox>()) {
    glm::vec3 at = obstacle->transform().position();
    if (std::abs(at.x) > PLAY_HALF || std::abs(at.z) > PLAY_HALF) continue;
    ++inside;
    EXPECT_TRUE(obstacle->GetComponent<Collider>() != nullptr) << obstacle->gameObject()->name << " stops nobody";
    NavMeshHit hit;
    // A trunk's hole is small once the mesh's outline is simplified, but its centre is never walkable.
    EXPECT_FALSE(WalkableAt({at.x, at.z}, GetParam(), hit, 0.1f))
        << obstacle->gameObject()->name << " walked through at " << at.x << ", " << at.z;
  }
  EXPECT_GE(inside, 15) << "an open plain to run round nothing";
}

TEST_P(BiomeLandscapeTest, TheKeeperStandsOnTheGroundAndWalksOverItsRoll) {
  GameObject* keeper = engine().scenes().GetActiveScene()->Find("Player");
  ASSERT_NE(keeper, nullptr);
  auto* controller = keeper->GetComponent<CharacterController>();
  ASSERT_NE(controller, nullptr);
  StepSeconds(1.0);
  glm::vec3 at = keeper->transform.position();
  EXPECT_NEAR(at.y, BiomeGroundHeight(GetParam(), {at.x, at.z}), 0.15f);
  EXPECT_LT(glm::length(glm::vec2(at.x - site().keeperStart.x, at.z - site().keeperStart.z)), 0.5f);

  // Off towards the far spawn zones and beyond, over the rolling ground, as the keeper walks:
  // each step forward and down onto the ground.
  const glm::vec3 start = at;
  for (glm::vec3 towards : {site().zones[0], site().zones[1], glm::vec3(0.0f, 0.0f, 25.0f)}) {
    for (int frame = 0; frame < 150; ++frame) {
      glm::vec3 d = towards - keeper->transform.position();
      d.y = 0.0f;
      if (glm::length(d) < 0.5f) break;
      controller->Move(5.0f / 60.0f * (glm::normalize(d) + glm::vec3(0.0f, -1.0f, 0.0f)));
      Step();
      at = keeper->transform.position();
      ASSERT_NEAR(at.y, BiomeGroundHeight(GetParam(), {at.x, at.z}), 0.25f)
          << "off the ground at " << at.x << ", " << at.z;
    }
  }
  EXPECT_GT(glm::length(at - start), 20.0f) << "the keeper got stuck";
}

TEST_P(BiomeLandscapeTest, WanderingAnimalsStayOnTheRollingGround) {
  auto* spawner = FindObjectOfType<AnimalSpawnManager>();
  ASSERT_NE(spawner, nullptr);
  ASSERT_TRUE(StepUntil([spawner] { return spawner->isReady; }, 600));
  std::vector<AIAnimal*> animals = FindObjectsOfType<AIAnimal>();
  ASSERT_FALSE(animals.empty());
  StepSeconds(20.0);
  for (AIAnimal* animal : animals) {
    glm::vec3 at = animal->transform().position();
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(at, hit, 0.5f)) << "an animal off the mesh";
    EXPECT_NEAR(at.y, BiomeGroundHeight(GetParam(), {at.x, at.z}), 0.3f) << "an animal in the air or underground";
  }
}

TEST_P(BiomeLandscapeTest, ASecondLoadDrawsTheSameMeshesWithoutBuildingAnyAgain) {
  auto islandMesh = [this] {
    Scene& scene = *engine().scenes().GetActiveScene();
    auto* renderer = FindBelow(scene.Find(WORLD_OBJECT), "Island")->GetComponent<MeshRenderer>();
    return renderer ? renderer->mesh : MeshHandle{};
  };
  MeshHandle first = islandMesh();
  Step(10);
  const size_t meshes = MeshLibrary::Count();
  engine().LoadSceneNow(static_cast<int>(GetParam()));
  Step(10);
  EXPECT_EQ(islandMesh(), first);
  EXPECT_EQ(MeshLibrary::Count(), meshes) << "the landscape built meshes again";
}

INSTANTIATE_TEST_SUITE_P(Biomes, BiomeLandscapeTest,
                         ::testing::Values(SceneType::SAVANA, SceneType::FOREST, SceneType::ARCTIC, SceneType::JUNGLE,
                                           SceneType::JURASSIC),
                         [](const ::testing::TestParamInfo<SceneType>& info) { return SceneName(info.param); });

}  // namespace
}  // namespace lumora
