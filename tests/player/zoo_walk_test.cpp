// The keeper in the real zoo scene: it walks the zoo's built ground and nothing else.
#include <gtest/gtest.h>

#include "content/models/island.h"
#include "core/game_names.h"
#include "platform/navigation/nav_mesh.h"
#include "player/keeper_scene.h"
#include "world/world_manager.h"

namespace lumora {
namespace {

using test::Horizontal;

// These tests load the real scene instead of calling Build, so they point keeper, manager and
// mover at its Player themselves before using the fixture's helpers.
class ZooWalkTest : public test::KeeperScene {};

TEST_F(ZooWalkTest, ThreeSecondsOfDragWalkTheKeeperDownTheBoulevardAtGroundHeight) {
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
  input().QueuePointerMove(ANCHOR + glm::vec2(0.0f, -100.0f));  // south, toward the pier
  for (int frame = 0; frame < 3 * 60; ++frame) {
    Step();
    // Checked per frame, so a short dip or hop on the way cannot hide behind a good end position.
    ASSERT_GE(Position().y, GROUND_HEIGHT - 0.01f) << "frame " << frame;
    ASSERT_LE(Position().y, GROUND_HEIGHT + 0.12f) << "frame " << frame;
  }
  // Three seconds at 4.6 make 13.8 units; more than 12.4 must be covered, which leaves room for
  // small losses on the way.
  EXPECT_GT(Horizontal(Position() - start), 0.9f * 3.0f * PlayerMover::BASE_SPEED);
  EXPECT_LT(Position().z, start.z);
  Release();
}

// Beside the boulevard's south end no pad is offered: the grass beyond its edge is no ground.
TEST_F(ZooWalkTest, WalkingOffTheBoulevardSlidesAlongItsEdgeInsteadOfOntoTheGrass) {
  MakeSdkReady();
  LoadGameScene(0);
  keeper = ActiveScene().Find("Player");
  manager = keeper->GetComponent<PlayerManager>();
  mover = keeper->GetComponent<PlayerMover>();
  // Waits for the world as well as the keeper, as the walk needs its built ground. The instance
  // pointer is tested before it is followed.
  ASSERT_TRUE(
      StepUntil([&] { return WorldManager::instance && WorldManager::instance->initialized && manager->initialized; }));
  keeper->transform.SetPosition({0.0f, GROUND_HEIGHT, -56.0f});
  Step(2);
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition(Position(), hit, 1.0f, NavMesh::AreaMask({"Walkable", "Path"})))
      << "the boulevard is walkable ground from the start";

  TouchDown();
  input().QueuePointerMove(ANCHOR + glm::vec2(-100.0f, 0.0f));  // west, off the paving
  // Four seconds would carry the keeper 18.4 units west, but the edge lies less than 4 from its
  // start at x 0, so most of the walk is spent against it.
  for (int frame = 0; frame < 4 * 60; ++frame) {
    Step();
    ASSERT_GT(Position().y, 0.75f) << "the keeper left the ground at frame " << frame;
  }
  Release();
  EXPECT_GT(Position().x, -4.0f) << "it stopped at the boulevard's edge";
  EXPECT_LT(Position().x, -2.5f) << "after walking up to it";
  EXPECT_TRUE(NavMesh::SamplePosition(Position(), hit, 1.0f, NavMesh::AreaMask({"Walkable", "Path"})))
      << "and stays on walkable ground";
}

}  // namespace
}  // namespace lumora
