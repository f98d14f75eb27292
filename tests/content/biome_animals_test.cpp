// The savanna when the keeper lands: eight wild elephants (the only species unlocked) at
// distinct spawn points on the biome's walkable mesh, wandering, and one running off when the
// keeper walks up to it.
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh.h"
#include "player/ai_animal.h"
#include "player/animal_spawn_manager.h"
#include "player/player_manager.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

class BiomeAnimalsTest : public HeadlessFixture {};

TEST_F(BiomeAnimalsTest, TheSavannaFillsWithEightWanderingElephantsThatRunFromTheKeeper) {
  settings().SetInt("ELEPHANT", 1);
  MakeSdkReady();
  LoadGameScene(1);
  auto* spawner = FindObjectOfType<AnimalSpawnManager>();
  ASSERT_NE(spawner, nullptr);
  ASSERT_TRUE(StepUntil([spawner] { return spawner->isReady; }, 600));
  std::vector<AIAnimal*> animals = FindObjectsOfType<AIAnimal>();
  ASSERT_EQ(animals.size(), 8u);
  for (AIAnimal* a : animals) EXPECT_EQ(a->GetAnimalType(), ResourceType::ELEPHANT);

  // On the walkable mesh, and each off on its first wander within 25 s.
  ASSERT_TRUE(StepUntil([] { return NavMesh::HasMesh(); }, 120));
  std::vector<float> startedAt;
  for (AIAnimal* a : animals) startedAt.push_back(a->lastMoveTime);
  StepSeconds(26.0);
  for (size_t i = 0; i < animals.size(); ++i) {
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(animals[i]->transform().position(), hit, 0.5f)) << "stands on the mesh";
    EXPECT_GT(animals[i]->lastMoveTime, startedAt[i]) << "elephant " << i << " set off on a wander";
  }

  // The keeper walks up to one: it runs.
  AIAnimal* near = animals.front();
  auto* keeper = FindObjectOfType<PlayerManager>();
  ASSERT_NE(keeper, nullptr);
  keeper->transform().SetPosition(near->transform().position() + glm::vec3(1.0f, 0.0f, 0.0f));
  Step(3);
  EXPECT_EQ(near->GetAnimalState(), AnimalState::FLEEING);

  // Darted and asleep, it is collected by the keeper walking into it.
  near->Stun();
  keeper->transform().SetPosition(near->transform().position() + glm::vec3(20.0f, 0.0f, 0.0f));
  Step(3);
  keeper->transform().SetPosition(near->transform().position());
  Step(3);
  EXPECT_TRUE(near->isCaught);
}

}  // namespace
}  // namespace lumora
