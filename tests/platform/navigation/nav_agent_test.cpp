#include "platform/navigation/nav_scene.h"
#include "platform/navigation/navigation_system.h"

namespace lumora {
namespace {

class NavAgentTest : public NavFixture {
 protected:
  // A 32 x 16 field, x in [-16, 16].
  NavMeshSurface* Field() {
    NavMeshSurface* surface = AddSurface(scene());
    AddFloor(scene(), surface->gameObject(), {0, 1, 0}, {32, 16});
    Rebuild(surface);
    return surface;
  }
};

TEST_F(NavAgentTest, AgentsReachTheirDestinations) {
  Field();
  struct Case {
    const char* label;
    glm::vec3 start, target;
    float stoppingDistance;
    glm::vec3 snapped;  // where the destination lies on the mesh
  };
  const Case cases[] = {
      {"across the field", {-12, 1, 0}, {12, 1, 3}, 0.0f, {12, 1, 3}},
      {"stops short", {-12, 1, -4}, {10, 1, -4}, 1.5f, {10, 1, -4}},
      {"off the mesh, snapped", {0, 1, 5}, {0, 3, 30}, 0.0f, {0, 1, 7.75f}},
      {"below the mesh, snapped", {6, 1, -6}, {-6, -4, -6}, 0.0f, {-6, 1, -6}},
  };
  std::vector<NavMeshAgent*> agents;
  for (const Case& c : cases) {
    NavMeshAgent* a = AddAgent(scene(), c.start);
    a->stoppingDistance = c.stoppingDistance;
    ASSERT_TRUE(a->SetDestination(c.target)) << c.label;
    agents.push_back(a);
  }
  for (size_t i = 0; i < agents.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    EXPECT_NEAR(Horizontal(agents[i]->destination(), cases[i].snapped), 0.0f, 0.05f);
    EXPECT_NEAR(agents[i]->destination().y, 1.0f, 0.05f);
  }
  Step(1);
  EXPECT_TRUE(agents[0]->hasPath());
  EXPECT_GT(agents[0]->remainingDistance(), 20.0f);
  EXPECT_GE(agents[0]->corners().size(), 2u);
  Step(30);
  EXPECT_GT(glm::length(agents[0]->velocity()), 1.0f);
  EXPECT_GT(agents[0]->transform().forward().x, 0.5f);  // facing the way it walks

  ASSERT_TRUE(StepUntil(
      [&] {
        for (NavMeshAgent* a : agents)
          if (a->hasPath()) return false;
        return true;
      },
      60 * 20));
  for (size_t i = 0; i < agents.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    NavMeshAgent* a = agents[i];
    EXPECT_LE(a->remainingDistance(), std::max(a->stoppingDistance, 0.05f) + 1e-4f);
    EXPECT_LE(Horizontal(a->transform().position(), a->destination()), a->stoppingDistance + 0.25f);
    EXPECT_NEAR(a->transform().position().y, 1.0f, 0.05f);
  }
}

TEST_F(NavAgentTest, StoppedAgentHoldsItsPathAndWarpMovesIt) {
  Field();
  NavMeshAgent* a = AddAgent(scene(), {-12, 1, 0});
  a->SetDestination({12, 1, 0});
  Step(30);
  a->isStopped = true;
  Step(60);
  glm::vec3 held = a->transform().position();
  Step(30);
  EXPECT_LT(Horizontal(a->transform().position(), held), 0.01f);
  EXPECT_TRUE(a->hasPath());
  a->isStopped = false;
  Step(30);
  EXPECT_GT(a->transform().position().x, held.x + 0.5f);

  ASSERT_TRUE(a->Warp({5, 1, -30}));  // off the mesh: to the nearest point
  EXPECT_FALSE(a->hasPath());
  EXPECT_NEAR(a->transform().position().z, -7.75f, 0.05f);
  Step(10);
  EXPECT_NEAR(a->transform().position().x, 5.0f, 0.05f);
}

// What an agent is set to reaches the crowd when it changes, and only then is it handed over:
// a new speed and a new avoidance take effect mid-walk.
TEST_F(NavAgentTest, ChangedSettingsTakeEffectMidWalk) {
  Field();
  NavMeshAgent* a = AddAgent(scene(), {-14, 1, 0}, 1.0f);
  a->obstacleAvoidanceType = ObstacleAvoidanceType::LowQualityObstacleAvoidance;
  a->SetDestination({14, 1, 0});
  Step(60);
  EXPECT_NEAR(glm::length(a->velocity()), 1.0f, 0.05f);
  a->speed = 3.0f;
  a->obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
  Step(60);
  EXPECT_NEAR(glm::length(a->velocity()), 3.0f, 0.1f);
  a->speed = 0.5f;
  Step(60);
  EXPECT_NEAR(glm::length(a->velocity()), 0.5f, 0.05f);
}

// Ground taken away under an agent: the crowd keeps going and the agent is put back on what is
// left, at the nearest point, never left off the mesh.
TEST_F(NavAgentTest, BuriedAgentIsPutBackOnTheMesh) {
  Scene& s = scene();
  NavMeshSurface* surface = AddSurface(s);
  AddFloor(s, surface->gameObject(), {0, 1, 0}, {16, 16});
  GameObject* island = AddFloor(s, surface->gameObject(), {40, 1, 0}, {8, 8});
  GameObject* wing = AddFloor(s, surface->gameObject(), {16, 1, 0}, {16, 16});
  Rebuild(surface);
  NavMeshAgent* stranded = AddAgent(s, {40, 1, 0});
  NavMeshAgent* walker = AddAgent(s, {20, 1, 2});
  walker->SetDestination({-4, 1, 2});
  NavMeshAgent* idle = AddAgent(s, {-4, 1, -4});
  Step(10);

  island->SetActive(false);
  wing->SetActive(false);
  Rebuild(surface);
  Step(2);
  for (NavMeshAgent* a : {stranded, walker, idle}) {
    EXPECT_TRUE(a->isOnNavMesh());
    glm::vec3 p = a->transform().position();
    NavMeshHit hit = Sample(p, 0.1f);
    ASSERT_TRUE(hit.hit);
    EXPECT_NEAR(Horizontal(hit.position, p), 0.0f, 1e-3f);
    EXPECT_LE(p.x, 8.0f);
  }
  EXPECT_NEAR(idle->transform().position().x, -4.0f, 1e-3f);  // untouched ground: not moved
  ASSERT_TRUE(StepUntil([&] { return !walker->hasPath(); }, 600));
  EXPECT_LE(Horizontal(walker->transform().position(), {-4, 1, 2}), 0.25f);
  EXPECT_EQ(NavigationSystem::Active()->activeAgentCount(), 3);
}

// Head to head in a lane too narrow to pass: pushing against each other neither would ever get
// by. Held up, they slip through one another for a moment and walk on.
TEST_F(NavAgentTest, AgentsHeldUpHeadToHeadSlipPastEachOther) {
  Scene& s = scene();
  NavMeshSurface* surface = AddSurface(s);
  AddFloor(s, surface->gameObject(), {0, 1, 0}, {30, 1.5f});  // a lane 1 wide after the erosion
  Rebuild(surface);
  NavMeshAgent* east = AddAgent(s, {-12, 1, 0}, 1.15f);
  NavMeshAgent* west = AddAgent(s, {12, 1, 0}, 1.15f);
  east->radius = west->radius = 0.6f;
  ASSERT_TRUE(east->SetDestination({12, 1, 0}));
  ASSERT_TRUE(west->SetDestination({-12, 1, 0}));
  Step(60 * 12);
  EXPECT_LT(Horizontal(east->transform().position(), west->transform().position()), 2.0f) << "they meet in the middle";
  ASSERT_TRUE(StepUntil([&] { return !east->hasPath() && !west->hasPath(); }, 60 * 30));
  EXPECT_LE(Horizontal(east->transform().position(), {12, 1, 0}), 0.25f);
  EXPECT_LE(Horizontal(west->transform().position(), {-12, 1, 0}), 0.25f);
}

// An agent that steers round nobody looks only as far as a body can reach it: a wide one that
// joins later, overlapping it, still pushes it away, and it still pushes one of its own kind.
TEST_F(NavAgentTest, AgentSteeringRoundNobodyIsStillPushedOutOfOthers) {
  Field();
  NavMeshAgent* standing = AddAgent(scene(), {0, 1, 0});
  NavMeshAgent* mate = AddAgent(scene(), {-6, 1, 0});
  for (NavMeshAgent* a : {standing, mate}) a->obstacleAvoidanceType = ObstacleAvoidanceType::NoObstacleAvoidance;
  Step(10);
  NavMeshAgent* wide = AddAgent(scene(), {1.7f, 1, 0});  // 0.1 into the one standing
  wide->radius = 1.5f;
  NavMeshAgent* close = AddAgent(scene(), {-6.4f, 1, 0});  // 0.2 into its mate
  close->obstacleAvoidanceType = ObstacleAvoidanceType::NoObstacleAvoidance;
  Step(30);
  EXPECT_LT(standing->transform().position().x, -0.02f);
  EXPECT_GT(mate->transform().position().x, -5.95f);
  EXPECT_GE(Horizontal(mate->transform().position(), close->transform().position()), 0.58f);
}

// Visitors walk alone without sampling their velocity, and two meeting head to head still see
// each other coming and step round, never held up against one another.
TEST_F(NavAgentTest, VisitorsMeetingHeadToHeadStepRoundEachOther) {
  Field();
  NavMeshAgent* east = AddAgent(scene(), {-10, 1, 0}, 2.0f);
  NavMeshAgent* west = AddAgent(scene(), {10, 1, 0}, 2.0f);
  for (NavMeshAgent* a : {east, west}) a->obstacleAvoidanceType = ObstacleAvoidanceType::LowQualityObstacleAvoidance;
  ASSERT_TRUE(east->SetDestination({10, 1, 0}));
  ASSERT_TRUE(west->SetDestination({-10, 1, 0}));
  float closest = 100.0f;
  int frames = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        ++frames;
        closest = std::min(closest, Horizontal(east->transform().position(), west->transform().position()));
        return !east->hasPath() && !west->hasPath();
      },
      60 * 30));
  EXPECT_GE(closest, 0.55f);        // two radii of 0.3: they hardly touch
  EXPECT_LT(frames, 60 * 10 + 60);  // the 20 units at 2 a second, and a little for the sidestep
}

// An agent placed under a parent stands where the crowd put it, the parent moved or not.
TEST_F(NavAgentTest, AgentUnderAMovedParentStandsWhereTheCrowdPutsIt) {
  Field();
  GameObject* pen = scene().Create("Pen");
  pen->transform.localPosition = {2, 0.5f, 1};
  pen->transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  GameObject* o = scene().Create("Agent", pen);
  o->transform.localPosition = {0, 0.5f, 3};
  auto* agent = o->AddComponent<NavMeshAgent>();
  agent->radius = 0.3f;
  agent->SetDestination({10, 1, -4});
  Step(20);
  ASSERT_FALSE(agent->corners().empty());
  EXPECT_LT(glm::distance(o->transform.position(), agent->corners()[0]), 1e-4f);
  EXPECT_GT(glm::dot(o->transform.forward(), glm::normalize(agent->velocity())), 0.95f);
  for (float turn : {0.0f, 150.0f}) {
    pen->transform.localPosition += glm::vec3(0.5f, 0, -0.5f);
    pen->transform.localRotation = glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0));
    Step(1);
    EXPECT_LT(glm::distance(o->transform.position(), agent->corners()[0]), 1e-4f);
    glm::vec3 facing = o->transform.forward();
    Step(1);  // turning as it walks, from where it faced
    EXPECT_LE(std::acos(std::min(1.0f, glm::dot(o->transform.forward(), facing))),
              glm::radians(agent->angularSpeed) / 60.0f + 1e-3f);
  }
  Step(60);
  EXPECT_GT(glm::dot(o->transform.forward(), glm::normalize(agent->velocity())), 0.95f);
}

TEST_F(NavAgentTest, AgentWaitsForAMeshAndCrowdGrowsPastItsCapacity) {
  Scene& s = scene();
  NavMeshSurface* surface = AddSurface(s);
  AddFloor(s, surface->gameObject(), {0, 1, 0}, {64, 64});
  NavMeshAgent* early = AddAgent(s, {3, 1, 3});
  early->SetDestination({10, 1, 3});
  EXPECT_FALSE(early->isOnNavMesh());
  Rebuild(surface);
  Step();
  EXPECT_TRUE(early->isOnNavMesh());

  const int many = NavigationSystem::INITIAL_CROWD_CAPACITY + 10;
  std::vector<NavMeshAgent*> crowd;
  for (int i = 0; i < many; ++i) crowd.push_back(AddAgent(s, {-30.0f + (i % 60), 1, -30.0f + (i / 60) * 2.0f}));
  Step(2);
  NavigationSystem& nav = *NavigationSystem::Active();
  EXPECT_EQ(nav.activeAgentCount(), many + 1);
  EXPECT_GE(nav.crowdCapacity(), many + 1);
  for (NavMeshAgent* a : crowd) ASSERT_TRUE(a->isOnNavMesh());
  EXPECT_TRUE(early->hasPath() || early->remainingDistance() <= 0.05f);

  for (int i = 0; i < 100; ++i) Destroy(crowd[static_cast<size_t>(i)]->gameObject());
  Step();
  EXPECT_EQ(nav.activeAgentCount(), many + 1 - 100);
}

}  // namespace
}  // namespace lumora
