// The visitors' ways through the whole zoo: from the pier's unloading deck a complete path
// over their own ground reaches every enclosure's gate (and the spread around it) and any
// point of the path network, and none leads into a pen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/models/world.h"
#include "content/scenes.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh.h"
#include "support/headless_fixture.h"
#include "world/platform.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"

namespace lumora {
namespace {

class VisitorPathsTest : public HeadlessFixture {
 protected:
  // A save in which every pad is bought, then the zoo loaded from it.
  void StartBoughtZoo() {
    {
      Scene plan(engine(), 99, "Plan");
      plan.BeginBuild();
      BuildZoo(plan);
      for (Platform* p : plan.FindObjectsOfType<Platform>(true))
        settings().SetInt(p->GetUniqueId(), Platform::UNLOCKED_PPREF_CODE);
    }
    MakeSdkReady();
    LoadGameScene(0);
    ASSERT_TRUE(StepUntil([] { return WorldManager::instance && WorldManager::instance->initialized; }, 600));
    Step(2);
  }

  const int visitorAreas = NavMesh::AreaMask({"Path", "VisitorOnly"});

  // A complete path over the visitors' ground ending within 0.1 of the target.
  ::testing::AssertionResult Reaches(glm::vec3 from, glm::vec3 target) {
    std::vector<glm::vec3> corners;
    bool complete = false;
    if (!NavMesh::CalculatePath(from, target, visitorAreas, corners, complete) || corners.empty())
      return ::testing::AssertionFailure() << "no path";
    if (!complete) return ::testing::AssertionFailure() << "only a partial path";
    float miss = glm::distance(corners.back(), target);
    if (miss > 0.1f) return ::testing::AssertionFailure() << "the path ends " << miss << " from the target";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(VisitorPathsTest, FromThePierEveryGateAndAnyPathPointIsReachableAndNoPenIs) {
  StartBoughtZoo();
  NavMeshHit deck;
  ASSERT_TRUE(NavMesh::SamplePosition(ZooPierPosition(), deck, 3.0f, NavMesh::AreaMask({"VisitorOnly"})))
      << "the pier's end is the visitors' unloading ground";

  std::vector<Enclos*> enclosures = WorldManager::instance->GetAllActiveEnclos();
  ASSERT_EQ(enclosures.size(), 23u);
  for (Enclos* e : enclosures) {
    SCOPED_TRACE(e->gameObject()->name);
    ASSERT_TRUE(e->waypoint);
    glm::vec3 gate = e->waypoint->transform.position();
    for (glm::vec3 d : {glm::vec3(0.0f), glm::vec3(0.66f, 0, 0), glm::vec3(-0.66f, 0, 0), glm::vec3(0, 0, 0.66f),
                        glm::vec3(0, 0, -0.66f)}) {
      NavMeshHit at;
      ASSERT_TRUE(NavMesh::SamplePosition(gate + d, at, 0.5f, visitorAreas)) << "the gate's spread is on the path";
      EXPECT_LT(glm::length(glm::vec2(at.position.x - gate.x - d.x, at.position.z - gate.z - d.z)), 1e-3f);
      EXPECT_TRUE(Reaches(deck.position, at.position));
    }
    // The middle of the pen, behind its fence: no visitor's ground at all.
    glm::vec3 inside = e->transform().TransformPoint({0.0f, 0.0f, -1.5f});
    NavMeshHit pen;
    EXPECT_FALSE(NavMesh::SamplePosition(inside, pen, 0.9f, visitorAreas)) << "a visitor could aim into the pen";
  }

  // Random points of the path network, drawn the way visitors draw theirs: uniform in a ball
  // of radius 50 around the middle, then the nearest path point.
  Random::InitState(7);
  auto inBall = [] {
    for (;;) {
      glm::vec3 p{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
      if (glm::dot(p, p) <= 1.0f) return p * 50.0f;
    }
  };
  int found = 0;
  for (int i = 0; i < 300; ++i) {
    glm::vec3 p = inBall();
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(p, hit, 50.0f, NavMesh::AreaMask({"Path"}))) continue;
    ++found;
    EXPECT_TRUE(Reaches(deck.position, hit.position)) << "to (" << hit.position.x << ", " << hit.position.z << ")";
  }
  EXPECT_EQ(found, 300) << "the path network covers the zoo around the middle";
}

}  // namespace
}  // namespace lumora
