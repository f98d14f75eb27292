#include "core/game_names.h"
#include "platform/navigation/nav_scene.h"
#include "platform/navigation/navigation_system.h"

namespace lumora {
namespace {

TEST(NavAreas, NamesAndMasks) {
  NavMesh::ClearAreaNames();
  EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), -1) << "the engine names no area of its own";
  RegisterGameNames();
  EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), NavArea::Walkable);
  EXPECT_EQ(NavMesh::GetAreaFromName("Path"), NavArea::Path);
  EXPECT_EQ(NavMesh::GetAreaFromName("VisitorOnly"), NavArea::VisitorOnly);
  EXPECT_EQ(NavMesh::GetAreaFromName("walkable"), -1);
  EXPECT_EQ(NavMesh::AreaMask({"Path", "VisitorOnly"}), (1 << NavArea::Path) | (1 << NavArea::VisitorOnly));
  EXPECT_EQ(NavMesh::AreaMask({"Nowhere"}), 0);
}

class NavMeshTest : public NavFixture {};

TEST_F(NavMeshTest, NoMeshAnswersNothing) {
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 1, 0}, hit, 100.0f));
  EXPECT_FALSE(hit.hit);
  EXPECT_FALSE(NavMesh::HasMesh());
}

// Walkable ground x in [-10, 10], a Path strip x in [10, 14] beside it.
TEST_F(NavMeshTest, SamplePositionOnFloorsAndWithinMasks) {
  Scene& s = scene();
  NavMeshSurface* surface = AddSurface(s);
  AddFloor(s, surface->gameObject(), {0, 1, 0}, {20, 20});
  AddFloor(s, surface->gameObject(), {12, 1, 0}, {4, 20}, NavArea::Path);
  Rebuild(surface);
  ASSERT_TRUE(NavMesh::HasMesh());

  const int walkable = NavMesh::AreaMask({"Walkable"});
  const int path = NavMesh::AreaMask({"Path"});
  struct Case {
    const char* label;
    glm::vec3 point;
    float maxDistance;
    int mask;
    bool found;
    glm::vec3 expected;  // horizontal position, when found
    int area;
  };
  const Case cases[] = {
      {"on the ground", {-3, 1, 2}, 1, ALL_AREAS, true, {-3, 1, 2}, NavArea::Walkable},
      {"above the ground", {-3, 2.5f, 2}, 2, ALL_AREAS, true, {-3, 1, 2}, NavArea::Walkable},
      {"on the path", {12, 1, 5}, 1, ALL_AREAS, true, {12, 1, 5}, NavArea::Path},
      {"path only, from the ground", {0, 1, 5}, 100, path, true, {10, 1, 5}, NavArea::Path},
      {"ground only, from the path", {13, 1, 5}, 100, walkable, true, {10, 1, 5}, NavArea::Walkable},
      {"no area in the mask", {0, 1, 0}, 100, 0, false, {}, 0},
      {"far, within 100", {-80, 1, 0}, 100, ALL_AREAS, true, {-9.75f, 1, 0}, NavArea::Walkable},
      {"too far for the radius", {-80, 1, 0}, 60, ALL_AREAS, false, {}, 0},
      {"beyond 100", {-115, 1, 0}, 100, ALL_AREAS, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NavMeshHit hit = Sample(c.point, c.maxDistance, c.mask);
    ASSERT_EQ(hit.hit, c.found);
    if (!c.found) continue;
    EXPECT_EQ(hit.area, c.area);
    EXPECT_NEAR(hit.position.y, 1.0f, 0.05f);
    // Erosion takes 0.25 off the outer rim, and none where two areas meet.
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.3f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.3f);
    if (c.mask == path) {
      EXPECT_GE(hit.position.x, 10.0f - 1e-4f);
    }
    if (c.mask == walkable) {
      EXPECT_LE(hit.position.x, 10.0f + 1e-4f);
    }
    EXPECT_NEAR(hit.distance, glm::distance(c.point, hit.position), 1e-3f);
  }
}

// Pads are 8x8 floors on an 8-unit grid; a pad's sample 4.5 from its centre must land exactly
// (horizontally) on the neighbour's floor when it exists, and elsewhere when it does not.
TEST_F(NavMeshTest, PadGridSampleLandsInsideTheNeighbourFloor) {
  Scene& s = scene();
  NavMeshSurface* surface = AddSurface(s);
  AddFloor(s, surface->gameObject(), {0, 1, 0}, {8, 8});
  GameObject* neighbour = AddFloor(s, surface->gameObject(), {8, 1, 0}, {8, 8});
  GameObject* diagonal = AddFloor(s, surface->gameObject(), {8, 1, 8}, {8, 8});
  Rebuild(surface);

  auto onWalkable = [&](glm::vec3 p) {
    NavMeshHit hit = Sample(p);
    return hit.hit && std::abs(hit.position.x - p.x) < 1e-5f && std::abs(hit.position.z - p.z) < 1e-5f;
  };
  EXPECT_TRUE(onWalkable({4.5f, 1, 0}));
  EXPECT_TRUE(onWalkable({4.5f, 1, 3.5f}));  // beside the neighbour's corner
  EXPECT_TRUE(onWalkable({4.5f, 1, 4.5f}));  // 6.36 on the diagonal, on the diagonal pad
  EXPECT_FALSE(onWalkable({-4.5f, 1, 0}));   // no floor there
  EXPECT_TRUE(onWalkable({3.9f, 1, 0}));     // the seam between two floors is not eroded

  neighbour->SetActive(false);
  diagonal->SetActive(false);
  Rebuild(surface);
  EXPECT_FALSE(onWalkable({4.5f, 1, 0}));
  EXPECT_NEAR(Sample({4.5f, 1, 0}).position.x, 3.75f, 0.01f);
}

// A floor shown later becomes walkable through an asynchronous rebuild of the tiles it touches,
// swapped in a fixed number of frames later, while the crowd goes on stepping.
TEST_F(NavMeshTest, ShownFloorBecomesWalkableAfterAFixedFrameRebuild) {
  Scene& s = scene();
  NavMeshSurface* surface = AddSurface(s);
  for (int i = 0; i < 6; ++i) AddFloor(s, surface->gameObject(), {i * 8.0f, 1, 0}, {8, 8});
  GameObject* pad = AddFloor(s, surface->gameObject(), {16, 1, 8}, {8, 8}, NavArea::Walkable, false);
  Rebuild(surface);
  NavigationSystem& nav = *NavigationSystem::Active();
  const int firstTiles = nav.stats().tilesBuilt;
  NavMeshAgent* walker = AddAgent(s, {0, 1, 0});
  walker->SetDestination({40, 1, 0});
  Step(30);

  EXPECT_FALSE(Sample({16, 1, 8}, 0.5f).hit);
  pad->SetActive(true);
  NavMeshRebuild r = surface->UpdateNavMesh();
  for (int f = 0; f < NavigationSystem::HEADLESS_REBUILD_FRAMES - 1; ++f) {
    glm::vec3 before = walker->transform().position();
    Step();
    EXPECT_FALSE(r.isDone()) << "frame " << f;
    EXPECT_GT(Horizontal(walker->transform().position(), before), 0.01f) << "the crowd stalled on frame " << f;
  }
  Step();
  EXPECT_TRUE(r.isDone());
  NavMeshHit hit = Sample({16, 1, 8}, 0.5f);
  ASSERT_TRUE(hit.hit);
  EXPECT_NEAR(hit.position.x, 16.0f, 1e-5f);
  // Only the tiles the new floor reaches were rebuilt, not the whole strip.
  EXPECT_GT(nav.stats().tilesBuilt - firstTiles, 0);
  EXPECT_LT(nav.stats().tilesBuilt - firstTiles, firstTiles);
  EXPECT_TRUE(walker->isOnNavMesh());

  // The same floors again change no tile.
  const int before = nav.stats().tilesBuilt;
  Rebuild(surface);
  EXPECT_EQ(nav.stats().tilesBuilt, before);
}

TEST_F(NavMeshTest, ObstacleFootprintIsSolidAndPathsGoAroundIt) {
  Scene& s = scene();
  NavMeshSurface* surface = AddSurface(s);
  AddFloor(s, surface->gameObject(), {0, 1, 0}, {24, 24});
  AddFloor(s, surface->gameObject(), {40, 1, 0}, {8, 8});  // an island
  GameObject* wall = s.Create("Wall", surface->gameObject());
  wall->transform.localPosition = {0, 1, 0};
  wall->AddComponent<NavMeshObstacleBox>(glm::vec3(0), glm::vec3(2, 4, 16));
  Rebuild(surface);

  // Inside the closed box is no walkable island: the nearest point is outside it.
  NavMeshHit inside = Sample({0, 1, 0});
  ASSERT_TRUE(inside.hit);
  EXPECT_GE(std::abs(inside.position.x), 1.0f - 1e-3f);

  std::vector<glm::vec3> corners;
  bool complete = false;
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 1, 0}, {6, 1, 0}, ALL_AREAS, corners, complete));
  EXPECT_TRUE(complete);
  EXPECT_GT(corners.size(), 2u);
  EXPECT_NEAR(Horizontal(corners.back(), {6, 1, 0}), 0.0f, 1e-3f);
  for (glm::vec3 c : corners) EXPECT_FALSE(std::abs(c.x) < 0.99f && std::abs(c.z) < 7.99f);

  ASSERT_TRUE(NavMesh::CalculatePath({-6, 1, 0}, {40, 1, 0}, ALL_AREAS, corners, complete));
  EXPECT_FALSE(complete);
  EXPECT_LE(corners.back().x, 12.0f);
}

}  // namespace
}  // namespace lumora
