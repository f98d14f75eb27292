// The visitors in the real zoo over ten minutes of game time: what they pay the elephants
// against what the offline income assumes they would, and a crowd of 300 in the fully bought
// zoo that only ever moves by walking and keeps stopping at enclosures and path points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "core/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "support/headless_fixture.h"
#include "visitors/boat.h"
#include "visitors/visitor.h"
#include "world/platform.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"

namespace lumora {
namespace {

constexpr double RUN_SECONDS = 10 * 60;
constexpr int ANIMALS = 3;
constexpr float FRAME = 1.0f / 60.0f;

class VisitorIncomeTest : public HeadlessFixture {
 protected:
  // The save, written before the zoo loads: the zoo is built once into a scene whose build
  // stays open, so no hook runs, just to read the ids its keys begin with.
  struct Save {
    bool everyPadBought = false;
    bool everyEnclosureStocked = false;  // else the elephants' alone
    int maxVisitors = 0;
  };

  void StartZoo(const Save& save) {
    {
      Scene plan(engine(), 99, "Plan");
      plan.BeginBuild();
      BuildZoo(plan);
      if (save.everyPadBought)
        for (Platform* p : plan.FindObjectsOfType<Platform>(true))
          settings().SetInt(p->GetUniqueId(), Platform::UNLOCKED_PPREF_CODE);
      for (Enclos* e : plan.FindObjectsOfType<Enclos>(true)) {
        if (!save.everyEnclosureStocked && e->GetAnimalType() != ResourceType::ELEPHANT) continue;
        settings().SetInt(e->GetUniqueId() + Enclos::NUMBER_OF_ANIMALS_PPREF, ANIMALS);
        settings().SetInt(e->GetUniqueId() + Enclos::CURRENT_FOOD_PPREF, Enclos::FOOD_MINIMAL_CAPACITY);
      }
      Boat* boat = plan.FindObjectOfType<Boat>(true);
      ASSERT_TRUE(boat) << "the zoo has its boat";
      settings().SetInt(boat->GetUniqueId() + Boat::MAX_VISITOR_PPREF, save.maxVisitors);
    }
    MakeSdkReady();
    LoadGameScene(0);
    ASSERT_TRUE(StepUntil(
        [] {
          auto* game = FindObjectOfType<GameManager>();
          return game && game->isReady && WorldManager::instance && WorldManager::instance->initialized;
        },
        1800));
    boat_ = FindObjectOfType<Boat>();
    ASSERT_TRUE(boat_);
    ASSERT_TRUE(StepUntil([this] { return boat_->currentVisitorNumber >= boat_->maxVisitorNumber; }, 60));
    ASSERT_EQ(boat_->currentVisitorNumber, save.maxVisitors);
  }

  static Enclos* Elephants() {
    for (Enclos* e : WorldManager::instance->GetAllActiveEnclos())
      if (e->GetAnimalType() == ResourceType::ELEPHANT) return e;
    return nullptr;
  }

  Boat* boat_ = nullptr;
};

TEST_F(VisitorIncomeTest, TheElephantsEarnWithinAFactorOfTwoOfTheOfflineModel) {
  StartZoo({.maxVisitors = 8});
  ASSERT_FALSE(HasFatalFailure());
  Enclos* elephants = Elephants();
  ASSERT_TRUE(elephants);
  ASSERT_EQ(elephants->currentIncomePerVisitor, ANIMALS * elephants->baseIncomePerAnimal);

  const int pileBefore = elephants->currentGold;
  StepSeconds(RUN_SECONDS);
  ASSERT_GT(elephants->currentFoodCapacity, 0) << "fed for the whole run";
  const int measured = elephants->currentGold - pileBefore;

  // The offline income's visits per second, with its factor 1 (back from a hunt).
  const int unlocked = WorldManager::GetNumberOfUnlockedEnclosure();
  ASSERT_GT(unlocked, 0);
  const double visitsPerSecond = static_cast<double>(boat_->GetMaxVisitorNumber()) /
                                 Boat::AVERAGE_DELAY_BETWEEN_VISITS / unlocked * (boat_->GetVisitorSpeed() / 100.0);
  const double modelled = RUN_SECONDS * visitsPerSecond * elephants->currentIncomePerVisitor;
  std::printf(
      "elephants' pile over %.0f s with %d visitors, %d enclosure(s) unlocked: measured %d gold "
      "(%d visits), modelled %.0f gold (%.1f visits)\n",
      RUN_SECONDS, boat_->GetMaxVisitorNumber(), unlocked, measured, measured / elephants->currentIncomePerVisitor,
      modelled, modelled / elephants->currentIncomePerVisitor);
  EXPECT_GE(measured, modelled / 2.0);
  EXPECT_LE(measured, modelled * 2.0);
}

// A visitor's stops, and how far it walked between them.
struct Track {
  Ref<Visitor> visitor;
  glm::vec3 last{0.0f};
  bool placed = false;
  int stops = 0;
  double lastStop = 0.0;
  float legSeconds = 0.0f;  // the walk since the last stop, at its speed on an empty path
  double worstDelay = 0.0;  // the longest gap between stops beyond its walk
  double longestGap = 0.0;
  float longestGapLeg = 0.0f;
  float worstStep = 0.0f;  // the largest move in one frame, as a share of what is allowed
};

TEST_F(VisitorIncomeTest, ThreeHundredVisitorsOnlyWalkAndKeepStopping) {
  StartZoo({.everyPadBought = true, .everyEnclosureStocked = true, .maxVisitors = 300});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(WorldManager::instance->GetAllActiveEnclos().size(), 23u);

  // How long a walk takes with no one in the way: the path over the visitor's own ground.
  auto walkSeconds = [](Visitor& v) {
    NavMeshAgent& agent = *v.agent;
    std::vector<glm::vec3> corners;
    bool complete = false;
    float length = 0.0f;
    if (NavMesh::CalculatePath(v.transform().position(), agent.destination(), agent.areaMask, corners, complete))
      for (size_t c = 1; c < corners.size(); ++c) length += glm::distance(corners[c - 1], corners[c]);
    return length / agent.speed;
  };
  std::vector<Visitor*> visitors = FindObjectsOfType<Visitor>();
  ASSERT_TRUE(StepUntil(
      [&visitors] {
        return std::all_of(visitors.begin(), visitors.end(),
                           [](Visitor* v) { return v->agent && v->agent->hasPath(); });
      },
      60))
      << "every visitor sets off at once";
  std::vector<Track> tracks;
  for (Visitor* v : visitors) tracks.push_back({.visitor = v, .lastStop = Time::time(), .legSeconds = walkSeconds(*v)});
  ASSERT_EQ(tracks.size(), 300u);

  const double end = Time::time() + RUN_SECONDS;
  while (Time::time() < end) {
    Step();
    const double now = Time::time();
    for (Track& t : tracks) {
      Visitor* v = t.visitor.Get();
      ASSERT_TRUE(v) << "visitors never leave";
      NavMeshAgent* agent = v->agent.Get();
      ASSERT_TRUE(agent);
      // 1. From its first frame on the mesh, a visitor is where its agent walked it: a frame's
      //    walk, and what the crowd may push it aside to part it from one it touches.
      glm::vec3 at = v->transform().position();
      if (t.placed) {
        float allowed = agent->speed * FRAME + 2.0f * agent->radius;
        t.worstStep = std::max(t.worstStep, glm::distance(at, t.last) / allowed);
      }
      t.placed = t.placed || agent->isOnNavMesh();
      t.last = at;
      // 2. Stops: the gap since the last one, and the next walk's length.
      if (v->completedStops() > t.stops) {
        double gap = now - t.lastStop;
        t.worstDelay = std::max(t.worstDelay, gap - t.legSeconds);
        if (gap > t.longestGap) {
          t.longestGap = gap;
          t.longestGapLeg = t.legSeconds;
        }
        t.stops = v->completedStops();
        t.lastStop = now;
        t.legSeconds = walkSeconds(*v);
      }
    }
  }
  for (Track& t : tracks) t.worstDelay = std::max(t.worstDelay, Time::time() - t.lastStop - t.legSeconds);

  auto most = [&tracks](auto field) -> const Track& {
    return *std::max_element(tracks.begin(), tracks.end(),
                             [field](const Track& a, const Track& b) { return a.*field < b.*field; });
  };
  const Track& slowest = most(&Track::longestGap);
  const Track& mostDelayed = most(&Track::worstDelay);
  const Track& jumpiest = most(&Track::worstStep);
  int stops = 0;
  for (const Track& t : tracks) stops += t.stops;
  std::printf(
      "300 visitors over %.0f s: %d stops; the slowest visitor's longest gap between stops %.1f s "
      "(%.1f s of it walking at full speed); the longest gap beyond the walk %.1f s; the largest move in "
      "a frame %.2f of what is allowed\n",
      RUN_SECONDS, stops, slowest.longestGap, slowest.longestGapLeg, mostDelayed.worstDelay, jumpiest.worstStep);

  EXPECT_LE(jumpiest.worstStep, 1.0f) << "a visitor was moved further in one frame than its agent moves it";
  // A stop at least once a minute, beyond the time the walk to it takes: a quarter of the
  // enclosures are further apart than a minute's walk, so the walk itself cannot count.
  EXPECT_LE(mostDelayed.worstDelay, 60.0) << "a visitor went a minute without a stop beyond its walk";
}

}  // namespace
}  // namespace lumora
