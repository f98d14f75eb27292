#include "platform/navigation/nav_scene.h"
#include "platform/navigation/navigation_system.h"

namespace lumora {
namespace {

constexpr int ZOO = 0;
constexpr int BIOME = 1;

// Stands in for the zoo's world manager: rebuilds once on its first start in the run, as the
// zoo does when the keeper did not arrive from another scene.
class FirstStartRebuild : public Component {
 public:
  static inline bool started = false;
  void Start() override {
    if (started) return;
    started = true;
    GetComponent<NavMeshSurface>()->UpdateNavMesh();
  }
};

class NavSceneTest : public NavFixture {
 protected:
  NavSceneTest() {
    FirstStartRebuild::started = false;
    engine().scenes().Register(ZOO, "Zoo", [](Scene& s) {
      NavMeshSurface* surface = AddSurface(s);
      surface->gameObject()->AddComponent<FirstStartRebuild>();
      AddFloor(s, surface->gameObject(), {0, 1, 0}, {24, 24});
    });
    engine().scenes().Register(BIOME, "Biome", [](Scene& s) {
      NavMeshSurface* surface = AddSurface(s);
      AddFloor(s, surface->gameObject(), {60, 1, 60}, {16, 16});
    });
  }
  void Load(int index) {
    engine().scenes().LoadScene(index);
    Step();
  }
  NavigationSystem& nav() { return *NavigationSystem::Active(); }
  bool ZooWalkable() { return Sample({5, 1, 5}, 0.5f).hit; }
  bool BiomeWalkable() { return Sample({60, 1, 60}, 0.5f).hit; }
};

TEST_F(NavSceneTest, ReturningToTheZooGetsItsKeptMeshWithoutARebuild) {
  engine().LoadSceneNow(ZOO);
  ASSERT_TRUE(StepUntil([&] { return ZooWalkable(); }, 60));
  EXPECT_EQ(nav().stats().rebuildsStarted, 1);

  Load(BIOME);  // a biome builds its own mesh when it wakes
  EXPECT_FALSE(ZooWalkable());
  ASSERT_TRUE(StepUntil([&] { return BiomeWalkable(); }, 60));
  EXPECT_EQ(nav().stats().rebuildsStarted, 2);

  engine().scenes().LoadScene(ZOO);
  Step();
  EXPECT_TRUE(ZooWalkable());  // at once, in the load's own frame
  EXPECT_FALSE(BiomeWalkable());
  Step(30);
  EXPECT_EQ(nav().stats().rebuildsStarted, 2);
  EXPECT_EQ(nav().stats().meshesRestored, 1);

  Load(BIOME);
  Step(30);
  EXPECT_TRUE(BiomeWalkable());
  EXPECT_EQ(nav().stats().rebuildsStarted, 2);
}

// The zoo skips its rebuild when the keeper arrives from a biome; if the run began in a biome
// no zoo mesh exists yet, so the zoo builds one when its surface wakes.
TEST_F(NavSceneTest, RunStartingInABiomeStillBuildsTheZoo) {
  FirstStartRebuild::started = true;
  engine().LoadSceneNow(BIOME);
  ASSERT_TRUE(StepUntil([&] { return BiomeWalkable(); }, 60));
  Load(ZOO);
  ASSERT_TRUE(StepUntil([&] { return ZooWalkable(); }, 60));
  EXPECT_EQ(nav().stats().rebuildsStarted, 2);
}

TEST_F(NavSceneTest, UnloadingDropsThePendingRebuildOfItsScene) {
  engine().LoadSceneNow(ZOO);
  Step();  // the zoo's first rebuild is under way
  auto* surface = FindObjectOfType<NavMeshSurface>();
  NavMeshRebuild pending = surface->UpdateNavMesh();
  EXPECT_FALSE(pending.isDone());
  Load(BIOME);
  EXPECT_TRUE(pending.isDone());
  Step(10);
  EXPECT_FALSE(ZooWalkable());  // nothing of the zoo's job reached the biome's mesh

  // The zoo never got a mesh, so it builds again on return.
  Load(ZOO);
  ASSERT_TRUE(StepUntil([&] { return ZooWalkable(); }, 60));
}

// An agent that survives scene loads follows the active scene's mesh.
TEST_F(NavSceneTest, PersistentAgentMovesToTheNewScenesMesh) {
  engine().LoadSceneNow(ZOO);
  GameObject* keeper = engine().scenes().GetActiveScene()->Create("Keeper");
  keeper->transform.localPosition = {2, 1, 2};
  auto* agent = keeper->AddComponent<NavMeshAgent>();
  DontDestroyOnLoad(keeper);
  ASSERT_TRUE(StepUntil([&] { return agent->isOnNavMesh(); }, 60));
  Load(BIOME);
  ASSERT_TRUE(StepUntil([&] { return agent->isOnNavMesh(); }, 60));
  EXPECT_GT(keeper->transform.position().x, 50.0f);  // placed at the nearest point of the biome
}

}  // namespace
}  // namespace lumora
