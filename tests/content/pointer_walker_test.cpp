// The pointer walker on small scenes: it walks the keeper by dragging, as a player does, along
// the walkable mesh and onto ground off the mesh, gives up on ground it cannot reach, and keeps
// its drags clear of the interface.
#include <gtest/gtest.h>

#include <vector>

#include "content/bots/pointer_walker.h"
#include "content/models/world.h"
#include "core/game_manager.h"
#include "core/game_names.h"
#include "platform/navigation/nav_scene.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_scene.h"
#include "platform/ui/ui_system.h"
#include "player/player_manager.h"
#include "player/player_mover.h"

namespace lumora {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

struct Box {
  glm::vec2 centre;  // x, z
  glm::vec2 size;
};

class PointerWalkerTest : public NavFixture {
 protected:
  ~PointerWalkerTest() override { engine().RemoveSystem(&ui_); }

  // Ground tops at height 1: walkable-mesh floors with their colliders, and pads stood on through
  // a collider alone (no part of the mesh, like a pad for sale). Walls are solid and cut out of
  // the mesh.
  void Build(std::vector<Box> floors, std::vector<Box> pads, std::vector<Box> walls, glm::vec3 start) {
    engine().AddSystem(&ui_);
    Scene& s = LoadEmptyScene();
    s.BeginBuild();
    auto* game = s.Create("GameManager")->AddComponent<GameManager>();
    game->isReady = true;
    game->SetEnabled(false);  // ready at once, without a whole game
    NavMeshSurface* surface = AddSurface(s);
    for (const Box& f : floors) {
      AddFloor(s, surface->gameObject(), {f.centre.x, 1.0f, f.centre.y}, f.size);
      AddCollider(s, f, Layer::Walkable, 1.0f);
    }
    for (const Box& p : pads) AddCollider(s, p, Layer::Walkable, 1.0f);
    for (const Box& w : walls) {
      GameObject* wall = AddCollider(s, w, Layer::Default, 3.0f, surface->gameObject());
      wall->AddComponent<NavMeshObstacleBox>(wall->GetComponent<BoxCollider>()->center,
                                             wall->GetComponent<BoxCollider>()->size);
    }
    keeper = s.Create("Player");
    keeper->tag = "Player";
    keeper->AddComponent<PlayerMover>();
    PlaceKeeper(s, start);
    walker = s.Create("Walker")->AddComponent<PointerWalker>();
    s.EndBuild();
    Rebuild(surface);
    ASSERT_TRUE(StepUntil([this] { return keeper->GetComponent<PlayerManager>()->initialized; }, 60));
  }

  GameObject* AddCollider(Scene& s, const Box& b, int layer, float top, GameObject* parent = nullptr) {
    GameObject* o = s.Create("Solid", parent);
    o->layer = layer;
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {b.size.x, top, b.size.y};
    box->center = {b.centre.x, top * 0.5f, b.centre.y};
    return o;
  }

  glm::vec3 Position() const { return keeper->transform.position(); }

  // Steps until the walk ends, checking that no frame moves the keeper faster than its drag
  // control walks: every move is the mover's.
  PointerWalker::Status WalkUntilDone(int maxFrames, std::vector<glm::vec3>* trail = nullptr) {
    const float maxStep = PlayerMover::BASE_SPEED * FRAME * 1.01f + 1e-4f;
    glm::vec3 before = Position();
    for (int i = 0; i < maxFrames && walker->walking(); ++i) {
      Step();
      glm::vec3 now = Position();
      EXPECT_LE(Horizontal(now, before), maxStep) << "frame " << i << ": the keeper jumped";
      if (trail) trail->push_back(now);
      before = now;
    }
    return walker->status();
  }

  UiSystem ui_{true};
  GameObject* keeper = nullptr;
  PointerWalker* walker = nullptr;
};

TEST_F(PointerWalkerTest, ItWalksAroundAWallAlongTheMeshByDraggingAlone) {
  const Box wall{{0.0f, 0.0f}, {16.0f, 1.0f}};
  Build({{{0.0f, 0.0f}, {30.0f, 30.0f}}}, {}, {wall}, {0.0f, 1.0f, -6.0f});
  const glm::vec3 goal{0.0f, 1.0f, 6.0f};
  walker->WalkTo(goal);
  std::vector<glm::vec3> trail;
  ASSERT_EQ(WalkUntilDone(20 * 60, &trail), PointerWalker::Status::ARRIVED) << walker->failure();
  EXPECT_LE(Horizontal(Position(), goal), PointerWalker::ARRIVAL_DISTANCE + 0.01f);
  bool wentAround = false;
  for (glm::vec3 p : trail) {
    ASSERT_FALSE(std::abs(p.x) < wall.size.x / 2 && std::abs(p.z) < wall.size.y / 2) << "through the wall at " << p.x;
    wentAround |= std::abs(p.x) > wall.size.x / 2 && std::abs(p.z) < 1.0f;
  }
  EXPECT_TRUE(wentAround);
  Step(2);
  EXPECT_FALSE(input().GetPointer()) << "the finger lifts on arrival";
  glm::vec3 rest = Position();
  Step(30);
  EXPECT_LT(Horizontal(Position(), rest), 1e-4f) << "and the keeper stands";
}

TEST_F(PointerWalkerTest, TheLastLegLeavesTheMeshOntoGroundThatIsStoodOnOnly) {
  // A pad beside the floor: a collider of the walkable layer, no part of the mesh.
  Build({{{0.0f, 0.0f}, {8.0f, 8.0f}}}, {{{8.0f, 0.0f}, {8.0f, 8.0f}}}, {}, {-2.0f, 1.0f, -2.0f});
  const glm::vec3 padCentre{8.0f, 1.0f, 0.0f};
  NavMeshHit hit = Sample(padCentre);
  ASSERT_TRUE(hit.hit);
  ASSERT_GT(Horizontal(hit.position, padCentre), 3.0f) << "the pad is off the mesh";
  walker->WalkTo(padCentre);
  EXPECT_EQ(WalkUntilDone(10 * 60), PointerWalker::Status::ARRIVED) << walker->failure();
  EXPECT_LE(Horizontal(Position(), padCentre), PointerWalker::ARRIVAL_DISTANCE + 0.01f);
}

TEST_F(PointerWalkerTest, GroundAcrossAGapFailsAfterAWhileWithoutProgressAndTheFingerLifts) {
  Build({{{-6.0f, 0.0f}, {8.0f, 8.0f}}, {{6.0f, 0.0f}, {8.0f, 8.0f}}}, {}, {}, {-6.0f, 1.0f, 0.0f});
  walker->WalkTo({6.0f, 1.0f, 0.0f});
  int frames = 0;
  while (walker->walking() && frames < 30 * 60) {
    Step();
    ++frames;
  }
  ASSERT_EQ(walker->status(), PointerWalker::Status::FAILED);
  EXPECT_FALSE(walker->failure().empty());
  EXPECT_GE(frames, static_cast<int>(PointerWalker::FAIL_SECONDS * 60));
  EXPECT_LT(Position().x, -1.5f) << "the keeper stayed on its own ground";
  Step(2);
  EXPECT_FALSE(input().GetPointer());
}

TEST_F(PointerWalkerTest, DragsStartClearOfTheInterfaceAndNeverClickIt) {
  // A button over the lower 45 % of the screen, where the walker would rather start.
  test::ViewportGuard viewport;
  Build({{{0.0f, 0.0f}, {20.0f, 20.0f}}}, {}, {}, {0.0f, 1.0f, 0.0f});
  Canvas* canvas = test::MakeCanvas(ActiveScene());
  RectTransform* cover =
      test::MakeElement(ActiveScene(), canvas->gameObject(), {0.5f, 0.0f}, {1080.0f, 864.0f}, {0.0f, 432.0f});
  auto* button = cover->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&clicks] { ++clicks; });
  Step();

  const glm::vec3 goal{5.0f, 1.0f, 5.0f};
  walker->WalkTo(goal);
  EXPECT_EQ(WalkUntilDone(10 * 60), PointerWalker::Status::ARRIVED) << walker->failure();
  EXPECT_EQ(clicks, 0);

  glm::vec2 centre;
  ASSERT_TRUE(PointerWalker::ScreenCentre(*button, centre));
  EXPECT_TRUE(walker->TapButton(*button));
  Step(3);
  EXPECT_EQ(clicks, 1) << "a tap on the button is one click";
  cover->gameObject()->SetActive(false);
  EXPECT_FALSE(walker->TapButton(*button)) << "a hidden button is not tapped";
}

}  // namespace
}  // namespace lumora
