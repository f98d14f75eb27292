// The walkable mesh and the crowd on a zoo-sized grid: 14 x 14 pads of 8 x 8 (112 x 112 units),
// every fourth row and column of pads a "Path", the rest "Walkable" ground with a solid 4 x 4
// enclosure footprint in the middle of every other pad. Prints the full build, the rebuild when
// one pad's floor appears (worker time and main-thread swap), and the crowd update for 100, 300
// and 1,000 visitors walking the paths at 1.15 units/s to random points (re-sent on arrival),
// after a 10 s warm-up, with the visitors' avoidance and with the crowd library's default.
// Then the same crowds on the zoo's own walkable mesh: the real zoo scene with every pad bought,
// its own agents switched off, the visitors walking its "Path" network.
// usage: nav_bench [--seconds N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "core/game_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/nav_tile_builder.h"
#include "platform/navigation/navigation_system.h"
#include "platform/outside/outside_services.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/stored_settings.h"
#include "zoo_run.h"

namespace lumora {
namespace {

using Clk = std::chrono::steady_clock;
double MsSince(Clk::time_point t) { return std::chrono::duration<double, std::milli>(Clk::now() - t).count(); }

constexpr int PADS = 14;
constexpr float PAD = 8.0f;
constexpr float VISITOR_SPEED = 1.15f;

struct Lcg {
  uint32_t s = 12345;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1 << 24);
  }
};

MeshHandle Quad() {
  Mesh m;
  m.name = "bench-floor";
  for (glm::vec3 p :
       {glm::vec3(-0.5f, 0, -0.5f), glm::vec3(0.5f, 0, -0.5f), glm::vec3(0.5f, 0, 0.5f), glm::vec3(-0.5f, 0, 0.5f)})
    m.vertices.push_back({p, glm::vec3(0, 1, 0), glm::vec4(1.0f)});
  m.indices = {0, 3, 2, 0, 2, 1};
  m.RecomputeBounds();
  return MeshLibrary::Add(std::move(m));
}

bool IsPath(int i, int j) { return i % 4 == 0 || j % 4 == 0; }
glm::vec3 PadCentre(int i, int j) { return {i * PAD, 1.0f, j * PAD}; }

GameObject* AddPad(Scene& scene, GameObject* parent, MeshHandle quad, int i, int j, bool active) {
  GameObject* pad = scene.Create("Pad", parent);
  pad->SetActive(active);
  pad->transform.localPosition = PadCentre(i, j);
  pad->transform.localScale = {PAD, 1.0f, PAD};
  pad->AddComponent<MeshRenderer>(quad, Material{});
  pad->AddComponent<NavMeshSource>(IsPath(i, j) ? NavArea::Path : NavArea::Walkable);
  if (!IsPath(i, j) && (i + j) % 2 == 0) {
    GameObject* pen = scene.Create("Pen", parent);
    pen->transform.localPosition = PadCentre(i, j);
    pen->AddComponent<NavMeshObstacleBox>(glm::vec3(0, 0.5f, 0), glm::vec3(4, 3, 4));
  }
  return pad;
}

struct Figures {
  double mean = 0;
  double p99 = 0;
};

// Visitors walk between random points of the paths, each sent on as it arrives; sweep() lets
// the engine remove the destroyed visitors afterwards.
Figures RunCrowd(Scene& scene, NavigationSystem& nav, int count, ObstacleAvoidanceType quality, int seconds,
                 const std::function<glm::vec3()>& randomPoint, const std::function<void()>& sweep) {
  const int pathMask = NavMesh::AreaMask({"Path", "VisitorOnly"});
  std::vector<NavMeshAgent*> agents;
  for (int k = 0; k < count; ++k) {
    GameObject* o = scene.Create("Visitor");
    o->transform.localPosition = randomPoint();
    auto* a = o->AddComponent<NavMeshAgent>();
    a->speed = VISITOR_SPEED;
    a->acceleration = 8.0f;
    a->radius = 0.3f;
    a->height = 1.6f;
    a->areaMask = pathMask;
    a->obstacleAvoidanceType = quality;
    a->SetDestination(randomPoint());
    agents.push_back(a);
  }
  const float dt = 1.0f / 60.0f;
  std::vector<double> ms;
  for (int frame = 0; frame < 60 * (10 + seconds); ++frame) {
    for (NavMeshAgent* a : agents)
      if (!a->hasPath()) a->SetDestination(randomPoint());
    auto t0 = Clk::now();
    nav.StepCrowd(dt);
    if (frame >= 600) ms.push_back(MsSince(t0));
  }
  for (NavMeshAgent* a : agents) Destroy(a->gameObject());
  sweep();
  Figures f;
  for (double m : ms) f.mean += m;
  f.mean /= static_cast<double>(ms.size());
  std::sort(ms.begin(), ms.end());
  f.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  return f;
}

void PrintCrowds(Scene& scene, NavigationSystem& nav, int seconds, const std::function<glm::vec3()>& randomPoint,
                 const std::function<void()>& sweep) {
  std::printf("crowd update at 1/60 s, visitors at %.2f units/s, radius 0.3, %d s measured after 10 s warm-up\n",
              VISITOR_SPEED, seconds);
  std::printf("%7s  %24s  %24s  %6s\n", "agents", "low-quality avoidance", "default avoidance", "ratio");
  for (int count : {100, 300, 1000}) {
    Figures low =
        RunCrowd(scene, nav, count, ObstacleAvoidanceType::LowQualityObstacleAvoidance, seconds, randomPoint, sweep);
    Figures high =
        RunCrowd(scene, nav, count, ObstacleAvoidanceType::HighQualityObstacleAvoidance, seconds, randomPoint, sweep);
    std::printf("%7d  mean %6.3f  p99 %6.3f ms  mean %6.3f  p99 %6.3f ms  %5.2fx\n", count, low.mean, low.p99,
                high.mean, high.p99, high.mean / low.mean);
  }
}

void GridCrowds(int seconds) {
  RegisterGameNames();
  auto settings = StoredSettings::OpenInMemory();
  auto services = SimulatedServices::InMemory();
  Engine engine(*settings, services->view());
  engine.scenes().Register(0, "Zoo", [](Scene&) {});
  engine.LoadSceneNow(0);
  Scene& scene = *engine.scenes().GetActiveScene();

  MeshHandle quad = Quad();
  auto* surface = scene.Create("Walkable Surface")->AddComponent<NavMeshSurface>();
  GameObject* unbought = nullptr;
  for (int i = 0; i < PADS; ++i)
    for (int j = 0; j < PADS; ++j) {
      bool late = i == 6 && j == 6;  // a pad bought during play
      GameObject* pad = AddPad(scene, surface->gameObject(), quad, i, j, !late);
      if (late) unbought = pad;
    }
  NavigationSystem& nav = engine.navigation();

  auto t0 = Clk::now();
  surface->UpdateNavMesh();
  nav.FinishRebuilds();
  double wall = MsSince(t0);
  std::printf("walkable mesh: %d x %d pads of %.0f, cell %.2f, tiles of %.0f units\n", PADS, PADS, PAD,
              NavBuild::CELL_SIZE, NavBuild::TILE_SIZE);
  std::printf("full build: %d tiles, %.1f ms on the worker (%.1f ms with gathering and swap)\n", nav.stats().tilesBuilt,
              nav.stats().lastWorkerMs, wall);

  unbought->SetActive(true);
  int before = nav.stats().tilesBuilt;
  auto t1 = Clk::now();
  surface->UpdateNavMesh();
  double startMs = MsSince(t1);
  nav.FinishRebuilds();
  std::printf(
      "one 8x8 floor appears: %d tiles rebuilt in %.2f ms on the worker; main thread: %.3f ms to start, "
      "%.4f ms swap\n",
      nav.stats().tilesBuilt - before, nav.stats().lastWorkerMs, startMs, nav.stats().lastSwapMs);

  Lcg rng;
  auto randomPoint = [&] {
    for (;;) {
      int i = static_cast<int>(rng.Next() * PADS), j = static_cast<int>(rng.Next() * PADS);
      if (!IsPath(i, j)) continue;
      return PadCentre(i, j) + glm::vec3((rng.Next() - 0.5f) * 7.0f, 0, (rng.Next() - 0.5f) * 7.0f);
    }
  };
  std::printf("\nthe grid:\n");
  PrintCrowds(scene, nav, seconds, randomPoint, [&] { engine.Step(); });
}

// The real zoo, every pad bought; its own agents (pen animals, visitors) stand down so the
// crowd holds the benchmark's visitors only.
void ZooCrowds(int seconds) {
  bench::ZooRun run(EngineConfig{.headless = true}, false, nullptr);
  run.Store({.everyPadBought = true});
  if (!run.LoadZoo()) {
    std::printf("the zoo never became ready\n");
    return;
  }
  run.Step(2);
  NavigationSystem& nav = run.nav();
  Scene& scene = ActiveScene();
  for (NavMeshAgent* a : scene.FindObjectsOfType<NavMeshAgent>()) a->SetEnabled(false);
  // Points of the visitors' network: random spots over the pads, kept where they lie on a path.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (Platform* p : scene.FindObjectsOfType<Platform>(true)) {
    glm::vec3 at = p->transform().position();
    lo = glm::min(lo, glm::vec2(at.x, at.z) - 8.0f);
    hi = glm::max(hi, glm::vec2(at.x, at.z) + 8.0f);
  }
  const int pathMask = NavMesh::AreaMask({"Path"});
  Lcg rng;
  auto randomPoint = [&] {
    for (;;) {
      glm::vec3 p(lo.x + rng.Next() * (hi.x - lo.x), 0.0f, lo.y + rng.Next() * (hi.y - lo.y));
      NavMeshHit hit;
      if (nav.SamplePosition(p, hit, 1.0f, pathMask)) return hit.position;
    }
  };
  std::printf("\nthe zoo's own walkable mesh, every pad bought (%d tiles):\n", nav.stats().tilesBuilt);
  PrintCrowds(scene, nav, seconds, randomPoint, [&] { run.Step(1); });
}

int Main(int argc, char** argv) {
  int seconds = 10;
  for (int i = 1; i + 1 < argc; ++i)
    if (!std::strcmp(argv[i], "--seconds")) seconds = std::max(1, std::atoi(argv[i + 1]));
  GridCrowds(seconds);
  ZooCrowds(seconds);
  return 0;
}

}  // namespace
}  // namespace lumora

int main(int argc, char** argv) { return lumora::Main(argc, argv); }
