// Rebuilds of the walkable mesh: the floors are snapshot when the rebuild is asked for and
// turned into tiles on a worker; each rebuild tells which tiles its swap changed.
#include "platform/navigation/nav_scene.h"
#include "platform/navigation/navigation_system.h"

namespace lumora {
namespace {

class NavRebuildTest : public NavFixture {
 protected:
  // A strip of six 8 x 8 floors along x from -4 to 44, z in [-4, 4].
  NavMeshSurface* Strip() {
    NavMeshSurface* surface = AddSurface(scene());
    for (int i = 0; i < 6; ++i) strip.push_back(AddFloor(scene(), surface->gameObject(), {i * 8.0f, 1, 0}, {8, 8}));
    Rebuild(surface);
    return surface;
  }
  bool Walkable(glm::vec3 p) { return Sample(p, 0.5f).hit; }
  static bool Changed(const NavMeshRebuild& r, glm::vec2 centre, float half = 1.0f) {
    return r.ChangedWithin(centre - half, centre + half);
  }
  std::vector<GameObject*> strip;
};

TEST_F(NavRebuildTest, ARebuildTellsTheTilesItsSwapChanged) {
  NavMeshSurface* surface = Strip();
  GameObject* shown = AddFloor(scene(), surface->gameObject(), {16, 1, 24}, {8, 8}, NavArea::Walkable, false);
  shown->SetActive(true);
  strip.back()->SetActive(false);
  NavMeshRebuild r = surface->UpdateNavMesh();
  ASSERT_TRUE(StepUntil([&] { return r.isDone(); }, 60));
  EXPECT_TRUE(Walkable({16, 1, 24}));
  EXPECT_FALSE(Walkable({42, 1, 0}));

  EXPECT_TRUE(Changed(r, {16, 24})) << "the floor shown";
  EXPECT_TRUE(Changed(r, {42, 0})) << "the floor hidden";
  EXPECT_FALSE(Changed(r, {-2, -2})) << "the strip's far end is as it was";
  EXPECT_FALSE(Changed(r, {16, 60})) << "where there is no floor at all";

  NavMeshRebuild same = surface->UpdateNavMesh();
  ASSERT_TRUE(StepUntil([&] { return same.isDone(); }, 60));
  ASSERT_TRUE(same.changedTiles);
  EXPECT_TRUE(same.changedTiles->empty()) << "the same floors again change no tile";
}

// Two rebuilds asked for in one frame: the second builds against what the first will hold.
TEST_F(NavRebuildTest, BackToBackRebuildsEndWithTheLastFloors) {
  NavMeshSurface* surface = Strip();
  GameObject* a = AddFloor(scene(), surface->gameObject(), {0, 1, 24}, {8, 8}, NavArea::Walkable, false);
  GameObject* b = AddFloor(scene(), surface->gameObject(), {40, 1, 24}, {8, 8}, NavArea::Walkable, false);
  a->SetActive(true);
  NavMeshRebuild first = surface->UpdateNavMesh();
  a->SetActive(false);
  b->SetActive(true);
  NavMeshRebuild second = surface->UpdateNavMesh();
  ASSERT_TRUE(StepUntil([&] { return first.isDone() && second.isDone(); }, 60));
  EXPECT_FALSE(Walkable({0, 1, 24}));
  EXPECT_TRUE(Walkable({40, 1, 24}));
  EXPECT_TRUE(Changed(second, {0, 24})) << "the second takes away what the first put in";
  EXPECT_FALSE(Changed(first, {40, 24}));
}

// The floors count where they stood when the rebuild was asked for, and a floor's mesh edited
// since the last rebuild is read anew.
TEST_F(NavRebuildTest, FloorsAreTakenAsTheyStoodWhenAsked) {
  NavMeshSurface* surface = Strip();
  GameObject* moved = AddFloor(scene(), surface->gameObject(), {0, 1, 24}, {8, 8});
  NavMeshRebuild r = surface->UpdateNavMesh();
  moved->transform.localPosition = {0, 1, 60};
  ASSERT_TRUE(StepUntil([&] { return r.isDone(); }, 60));
  EXPECT_TRUE(Walkable({0, 1, 24}));
  EXPECT_FALSE(Walkable({0, 1, 60}));

  Mesh own = *MeshLibrary::Get(UnitQuad());
  own.name = "test-edited-floor";
  GameObject* edited = AddFloor(scene(), surface->gameObject(), {24, 1, 24}, {8, 8});
  MeshHandle handle = MeshLibrary::Add(std::move(own));
  edited->GetComponent<MeshRenderer>()->mesh = handle;
  Rebuild(surface);
  EXPECT_TRUE(Walkable({24, 1, 24}));
  Mesh& mesh = *MeshLibrary::Get(handle);
  for (Vertex& v : mesh.vertices) v.position.z += 2.0f;  // 16 units along z, at the floor's scale
  ++mesh.version;
  Rebuild(surface);
  EXPECT_FALSE(Walkable({24, 1, 24}));
  EXPECT_TRUE(Walkable({24, 1, 40}));
}

}  // namespace
}  // namespace lumora
