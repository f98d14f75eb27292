// The savanna when the keeper lands: eight wild elephants (the only species unlocked) at
// distinct spawn points on the biome's walkable mesh, wandering, and one running off when the
// keeper walks up to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/biome/hunt_marks.h"
#include "content/biome/wild_animals.h"
#include "platform/animation/particle_burst.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/render/mesh_renderer.h"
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

// The top and the horizontal reach of what the renderers under `object` draw, in world space.
glm::vec2 ReachAndTop(GameObject* object) {
  glm::vec2 out(0.0f, -1e9f);
  const glm::vec3 centre = object->transform.position();
  for (MeshRenderer* r : object->GetComponentsInChildren<MeshRenderer>(true)) {
    const glm::mat4 m = r->gameObject()->transform.localToWorldMatrix();
    for (const Vertex& v : MeshLibrary::Get(r->mesh)->vertices) {
      glm::vec3 p(m * glm::vec4(v.position, 1.0f));
      out.x = std::max(out.x, glm::length(glm::vec2(p.x - centre.x, p.z - centre.z)));
      out.y = std::max(out.y, p.y);
    }
  }
  return out;
}

// Each wild animal carries its hunt marks hidden, drawn and sized for it: the circle round its
// feet, the marker over its head.
TEST_F(BiomeAnimalsTest, AWildAnimalCarriesItsHuntMarksHiddenAndSizedForIt) {
  for (ResourceType species : {ResourceType::ELEPHANT, ResourceType::GIRAFFE, ResourceType::PENGUIN}) {
    SCOPED_TRACE(std::string(NameOf(species)));
    Scene& s = LoadEmptyScene();
    GameObject* animal = WildAnimal(s, species);
    auto* ai = animal->GetComponent<AIAnimal>();
    ASSERT_NE(ai, nullptr);
    Step(2);  // started: the circle takes its scale
    GameObject* model = animal->transform.Find("Model")->gameObject();
    const glm::vec2 figure = ReachAndTop(model);
    for (const char* name : {"CaptureCircle", "SniperMarker", "StunFx"}) {
      Transform* mark = animal->transform.Find(name);
      ASSERT_NE(mark, nullptr) << name;
      EXPECT_FALSE(mark->gameObject()->activeSelf()) << name << " starts hidden";
      EXPECT_FALSE(mark->gameObject()->GetComponentsInChildren<MeshRenderer>(true).empty()) << name << " is drawn";
    }
    EXPECT_EQ(ai->captureCircle.Get(), animal->transform.Find("CaptureCircle")->gameObject());
    EXPECT_EQ(ai->sniperButton.Get(), animal->transform.Find("SniperMarker")->gameObject());
    EXPECT_EQ(ai->stunnedFx.Get(), animal->transform.Find("StunFx")->gameObject());

    ai->EnableCircle();
    ai->ShowSniperButton();
    Step();
    const glm::vec2 circle = ReachAndTop(ai->captureCircle.Get());
    EXPECT_GT(circle.x, figure.x) << "the circle lies round the whole animal";
    EXPECT_LT(circle.x, figure.x * 2.0f + 1.0f) << "and not far out";
    EXPECT_LT(circle.y, 0.1f) << "flat on the ground";
    EXPECT_GT(ReachAndTop(ai->sniperButton.Get()).y - 0.2f, figure.y) << "the marker floats over its head";
    ASSERT_TRUE(ai->smokeTemplate);
  }
}

// The puff is thrown where it is put, even by a template placed after it is built, and is gone
// by itself a little after its puffs.
TEST_F(BiomeAnimalsTest, TheSmokePuffBurstsWhereItIsPutAndThenDestroysItself) {
  LoadEmptyScene();
  const glm::vec3 at{5.0f, 0.0f, -3.0f};
  Ref<GameObject> puff = Instantiate([](Scene& s) { return SmokePuff(s, glm::vec3(0.0f), 1.2f); }, at);
  ASSERT_TRUE(puff);
  Step(3);
  auto* burst = puff->GetComponent<ParticleBurst>();
  ASSERT_NE(burst, nullptr);
  ASSERT_FALSE(burst->particles().empty());
  for (const Particle& p : burst->particles()) EXPECT_LT(glm::distance(p.position, at), 1.0f);
  EXPECT_LE(burst->lifetime, SMOKE_PUFF_SECONDS) << "the animal's wait for its puff ends before the puff goes";
  StepSeconds(SMOKE_PUFF_SECONDS + 0.1);
  EXPECT_FALSE(puff) << "the puff destroys itself";
}

}  // namespace
}  // namespace lumora
