// The keeper in the real zoo scene: it walks the island's ground.
#include <gtest/gtest.h>

#include "content/models/island.h"
#include "platform/navigation/nav_mesh.h"
#include "player/keeper_scene.h"
#include "world/world_manager.h"

namespace lumora {
namespace {

using test::Horizontal;

class ZooWalkTest : public test::KeeperScene {};

TEST_F(ZooWalkTest, ThreeSecondsOfDragWalkTheKeeperAlongTheIslandAtGroundHeight) {
  MakeSdkReady();
  LoadGameScene(0);
  keeper = ActiveScene().Find("Player");
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->layer, Layer::Player);
  manager = keeper->GetComponent<PlayerManager>();
  mover = keeper->GetComponent<PlayerMover>();
  ASSERT_TRUE(StepUntil([&] { return manager->initialized; }));

  const glm::vec3 start = Position();
  TouchDown();
  input().QueuePointerMove(ANCHOR + glm::vec2(100.0f, 0.0f));  // east along the ring path
  for (int frame = 0; frame < 3 * 60; ++frame) {
    Step();
    ASSERT_GE(Position().y, GROUND_HEIGHT - 0.01f) << "frame " << frame;
    ASSERT_LE(Position().y, GROUND_HEIGHT + PATH_RAISE + 0.02f) << "frame " << frame;
  }
  EXPECT_GT(Horizontal(Position() - start), 0.9f * 3.0f * PlayerMover::BASE_SPEED);
  EXPECT_GT(Position().x, start.x);
  Release();
}

TEST_F(ZooWalkTest, WalkingTowardTheSeaSlidesAlongTheShoreInsteadOfLeavingTheIsland) {
  MakeSdkReady();
  LoadGameScene(0);
  keeper = ActiveScene().Find("Player");
  manager = keeper->GetComponent<PlayerManager>();
  mover = keeper->GetComponent<PlayerMover>();
  ASSERT_TRUE(StepUntil([&] { return WorldManager::instance && WorldManager::instance->initialized && manager->initialized; }));
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition(Position(), hit, 2.0f, NavMesh::AreaMask({"Walkable"})))
      << "the zoo's walkable mesh was built at start-up";

  TouchDown();
  input().QueuePointerMove(ANCHOR + glm::vec2(0.0f, 100.0f));  // north, toward the shore
  for (int frame = 0; frame < 12 * 60; ++frame) {
    Step();
    ASSERT_GT(Position().y, 0.75f) << "the keeper left the ground at frame " << frame;
  }
  Release();
  EXPECT_GT(Position().z, 40.0f) << "it reached the shore";
  EXPECT_TRUE(NavMesh::SamplePosition(Position(), hit, 1.0f, NavMesh::AreaMask({"Walkable"})))
      << "and stays on walkable ground";
}

}  // namespace
}  // namespace lumora
