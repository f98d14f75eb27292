// The whole zoo as the game builds it, whatever its layout: what one frame costs with every pad
// bought (the P debug key) and every enclosure stocked with 3 animals (stored before the scene
// loads) and fed to the brim, and what the walkable-mesh rebuild after a purchase costs.
//   1a. headless frames: logic only, fixed 1/60 s, no GL; mean and 99th percentile;
//   1b. the same zoo drawn in a 540x960 GL window by the game's renderer and interface; run it
//       under xvfb-run -a (or SDL_VIDEODRIVER=offscreen); skipped, with a line, without a display;
//   2.  real purchases in a fresh zoo, the cheapest pad on offer each time (every other one an
//       enclosure pad while one can be paid for): tiles rebuilt and the worker's time, and the
//       main thread's time to start the rebuild and to swap it in. These
//       frames run with the windowed engine's rule (a rebuild is swapped in once its worker is
//       done), so no frame waits for the worker as a headless one would.
// usage: zoo_bench [--frames N] [--warm-up N] [--purchases N] [--animals N] [--no-window] [--shot FILE]
//        zoo_bench --overview FILE [--bought N|-1]   (a picture of the island from above)
//        zoo_bench --overview FILE [--bought N|-1] --keeper-view | --keeper-at X,Z
//                  (the keeper's own view instead, where the scene starts it or set down at x, z)
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include "core/inventory_manager.h"
#include "core/loading_screen_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "world/platform.h"
#include "world/world_manager.h"
#include "zoo/ai_animal_enclos.h"
#include "zoo/enclos.h"
#include "zoo/ui_enclos_manager.h"
#include "zoo_run.h"

namespace lumora {
namespace {

using namespace bench;

struct Options {
  int frames = 1200;
  int warmUp = 300;
  int purchases = 20;
  int animals = 3;
  bool window = true;
  std::string shot;
  std::string overview;     // a picture of the whole island from above, then exit
  int bought = 0;           // pads bought before the overview, cheapest first; -1: all
  bool keeperView = false;  // the keeper's own camera, the keeper put at keeperAt, not the view from above
  glm::vec2 keeperAt{0.0f};
  bool keeperMoved = false;  // false: the keeper stays where the scene starts it
};

struct Census {
  int pads = 0, padsBought = 0, enclosures = 0, enclosuresActive = 0, penAnimals = 0, agents = 0, renderers = 0;
};

Census Count(NavigationSystem& nav) {
  Census c;
  for (Platform* p : ActiveScene().FindObjectsOfType<Platform>(true)) {
    ++c.pads;
    c.padsBought += p->unlocked ? 1 : 0;
  }
  for (Enclos* e : ActiveScene().FindObjectsOfType<Enclos>(true)) {
    ++c.enclosures;
    c.enclosuresActive += e->isActiveAndEnabled() ? 1 : 0;
  }
  c.penAnimals = static_cast<int>(ActiveScene().FindObjectsOfType<AIAnimalEnclos>().size());
  c.agents = nav.activeAgentCount();
  c.renderers = static_cast<int>(RenderSystem::ShownRenderers().size());
  return c;
}

// The rebuild figures of what happened between two readings of the navigation's statistics.
struct RebuildCost {
  int jobs = 0, tiles = 0;
  double workerMs = 0, startMs = 0, swapMs = 0;
};

RebuildCost Between(const NavigationStats& a, const NavigationStats& b) {
  return {b.rebuildsApplied - a.rebuildsApplied, b.tilesBuilt - a.tilesBuilt, b.totalWorkerMs - a.totalWorkerMs,
          b.totalStartMs - a.totalStartMs, b.totalSwapMs - a.totalSwapMs};
}

// The zoo fully grown: every pad bought through the debug key, the rebuild waited for, every
// feeder filled, then a warm-up so the pen animals have spawned and the loading screen is gone.
bool GrowZoo(ZooRun& run, const Options& options, RebuildCost& rebuild) {
  run.StoreAnimals(options.animals);
  if (!run.LoadZoo()) {
    std::printf("the zoo never became ready within %d frames\n", START_UP_FRAMES);
    return false;
  }
  run.Step(2);
  NavigationStats before = run.nav().stats();
  run.input().SetDebugKeys(true);  // P, the debug key that buys every pad
  run.input().PressKey(Key::P);
  bool started = run.StepUntil([&] { return run.nav().stats().rebuildsStarted > before.rebuildsStarted; }, 10);
  if (!started || !run.StepUntil([&] { return !run.RebuildsPending(); }, PURCHASE_FRAMES)) {
    std::printf("the rebuild after buying every pad never finished\n");
    return false;
  }
  rebuild = Between(before, run.nav().stats());
  run.Step(2);  // the enclosures under the pads wake
  for (Enclos* e : ActiveScene().FindObjectsOfType<Enclos>()) e->ForceFullFood();
  run.Step(options.warmUp);
  return true;
}

void PrintCensus(const char* label, const Census& c) {
  std::printf(
      "%-34s %d pads (%d bought), %d enclosures (%d open), %d pen animals, %d agents, no visitors, "
      "%d mesh renderers shown\n",
      label, c.pads, c.padsBought, c.enclosures, c.enclosuresActive, c.penAnimals, c.agents, c.renderers);
}

// 1a.
void HeadlessFrames(const Options& options) {
  ZooRun run(EngineConfig{.headless = true}, false, nullptr);
  RebuildCost all;
  if (!GrowZoo(run, options, all)) return;
  PrintCensus("zoo, everything bought:", Count(run.nav()));
  std::printf("%-34s %d tiles in %d job(s), %.1f ms on the worker; main thread %.3f ms to start, %.3f ms swap\n",
              "rebuild after buying every pad:", all.tiles, all.jobs, all.workerMs, all.startMs, all.swapMs);
  std::string label = "1a. headless frame (" + std::to_string(options.frames) + "):";
  PrintFrames(label.c_str(), Summarise(MeasureFrames(run, options.frames)));
  PhysicsSystem& physics = Engine::Current().physics();
  std::printf("%-34s %zu bodies, %zu broadphase pairs\n", "    physics after the frames:", physics.bodyCount(),
              physics.broadphasePairCount());
  // What the renderer does on the main thread before any GL call: the shown renderers culled
  // against the main camera and batched, on the frames as they come, into the plan kept from
  // the frame before as the draw does.
  RenderSystem planner(true);
  std::vector<double> planMs;
  size_t instances = 0;
  FramePlan plan;
  for (int i = 0; i < options.frames / 4; ++i) {
    run.Step(1);
    auto t0 = std::chrono::steady_clock::now();
    if (Camera* camera = Camera::main()) planner.PlanViewInto(plan, camera->ProjectionMatrix() * camera->ViewMatrix());
    planMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    instances = 0;
    for (const DrawBatch& b : plan.batches) instances += b.instances.size();
  }
  PrintFrames("    render plan (cull and batch):", Summarise(planMs));
  std::printf("%-34s %zu shown renderers, %zu instances drawn\n", "", RenderSystem::ShownRenderers().size(), instances);
}

// 1b.
void DrawnFrames(const Options& options) {
  if (!options.window) {
    std::printf("1b. drawn frame: skipped (--no-window)\n");
    return;
  }
  std::unique_ptr<Window> window = OpenWindow("zoo bench", "1b. drawn frame:");
  if (!window) return;
  {
    ZooRun run(EngineConfig{.headless = false}, true, window.get());
    RebuildCost all;
    if (!GrowZoo(run, options, all)) return;
    PrintCensus("zoo, everything bought:", Count(run.nav()));
    MeasureDrawnFrames(run, options.frames, "1b. drawn frame", "    of which up to the swap:");
    if (!options.shot.empty()) {
      run.ShootNextFrame(options.shot);
      run.Frame();
    }
    PrintLastFrameDrawn(run, "last frame drawn:");
  }
}

// The cheapest pad the keeper could pay for now (offered, and for an enclosure pad wholly on
// walkable ground), of the kind asked for when one is on offer.
Platform* CheapestOnOffer(bool enclosure) {
  Platform* best = nullptr;
  bool bestFits = false;
  for (Platform* p : ActiveScene().FindObjectsOfType<Platform>()) {
    if (p->unlocked || !p->isInitialized) continue;
    bool isEnclosure = p->platformType == PLATFORM_TYPE::ENCLOSURE;
    if (isEnclosure && !p->CheckIfUnlockableCanBeBought()) continue;
    bool fits = isEnclosure == enclosure;
    int left = p->initialCost - p->currentUserPayment;
    if (!best || (fits && !bestFits) || (fits == bestFits && left < best->initialCost - best->currentUserPayment)) {
      best = p;
      bestFits = fits;
    }
  }
  return best;
}

// 2.
void Purchases(const Options& options) {
  if (options.purchases == 0) {
    std::printf("2. purchases: skipped (--purchases 0)\n");
    return;
  }
  ZooRun run(EngineConfig{.headless = false}, false, nullptr);
  run.StoreAnimals(options.animals);
  if (!run.LoadZoo()) {
    std::printf("2. purchases: the zoo never became ready within %d frames\n", START_UP_FRAMES);
    return;
  }
  run.Step(2);
  PrintCensus("fresh zoo:", Count(run.nav()));
  std::vector<double> workerMs, startMs, swapMs, stallMs, recheckMs, ordinaryMs;
  std::vector<int> tiles;
  int bought = 0, enclosures = 0;
  for (; bought < options.purchases; ++bought) {
    // Every other purchase an enclosure pad, when one can be paid for.
    Platform* pad = CheapestOnOffer(bought % 2 == 1);
    if (!pad) break;
    enclosures += pad->platformType == PLATFORM_TYPE::ENCLOSURE ? 1 : 0;
    Ref<Platform> target = pad;
    auto* inventory = FindObjectOfType<InventoryManager>();
    if (inventory && inventory->GetResourceAmmount(ResourceType::GOLD) < pad->initialCost)
      inventory->GainResource(pad->initialCost, ResourceType::GOLD);
    // What the keeper's arrival on the pad does; the payment then runs frame by frame.
    pad->isPaying = true;
    NavigationStats before = run.nav().stats();
    if (!run.StepUntil([&] { return target && target->unlocked; }, PURCHASE_FRAMES) ||
        !run.StepUntil([&] { return run.nav().stats().rebuildsStarted > before.rebuildsStarted; }, PURCHASE_FRAMES) ||
        !run.StepUntil([&] { return !run.RebuildsPending(); }, PURCHASE_FRAMES)) {
      std::printf("2. purchases: purchase %d never rebuilt the walkable mesh\n", bought + 1);
      break;
    }
    RebuildCost cost = Between(before, run.nav().stats());
    // The swap happens in this frame's agent phase; the world manager sees it done in the next
    // one and re-checks every pad.
    recheckMs.push_back(run.Frame());
    tiles.push_back(cost.tiles);
    workerMs.push_back(cost.workerMs);
    startMs.push_back(cost.startMs);
    swapMs.push_back(cost.swapMs);
    stallMs.push_back(cost.startMs + cost.swapMs);
    // The keeper's lock after a purchase wears off; nothing else is pending.
    for (int i = 0; i < 30; ++i) ordinaryMs.push_back(run.Frame());
  }
  if (bought == 0) {
    std::printf("2. purchases: no pad on offer\n");
    return;
  }
  PrintCensus("after the purchases:", Count(run.nav()));
  std::vector<double> tilesD(tiles.begin(), tiles.end());
  auto row = [](const char* label, const std::vector<double>& ms) {
    Figures f = Summarise(ms);
    std::printf("   %-50s median %7.3f ms  max %7.3f ms\n", label, f.median, f.max);
  };
  Figures t = Summarise(std::vector<double>(tiles.begin(), tiles.end()));
  std::printf("2. walkable-mesh rebuild after one purchase, %d purchases of different pads (%d enclosure pads):\n",
              bought, enclosures);
  std::printf("   %-50s median %7.0f     max %7.0f\n", "tiles rebuilt", t.median, t.max);
  row("worker time", workerMs);
  row("main thread: start (a snapshot of the floors)", startMs);
  row("main thread: swap the tiles in", swapMs);
  row("main-thread stall (start + swap)", stallMs);
  row("whole frame after the swap (pads beside it re-checked)", recheckMs);
  row("whole frame otherwise, for comparison", ordinaryMs);
}

// A picture of the whole island from high above, after the cheapest pads were bought one by
// one (the way a player grows the zoo); the looks of a new, a half and a fully bought zoo.
int Overview(const Options& options) {
  std::string error;
  std::unique_ptr<Window> window = Window::Create(WindowConfig{.title = "zoo overview"}, error);
  if (!window) {
    std::printf("overview: no GL window could be opened (%s); run under xvfb-run -a\n", error.c_str());
    return 1;
  }
  ZooRun run(EngineConfig{.headless = false}, true, window.get());
  run.StoreAnimals(options.animals);
  if (!run.LoadZoo()) return 1;
  run.Step(2);
  int bought = 0;
  for (; options.bought < 0 || bought < options.bought; ++bought) {
    Platform* pad = CheapestOnOffer(false);
    if (!pad) break;
    Ref<Platform> target = pad;
    if (auto* inventory = FindObjectOfType<InventoryManager>())
      inventory->GainResource(pad->initialCost, ResourceType::GOLD);
    pad->isPaying = true;
    NavigationStats before = run.nav().stats();
    if (!run.StepUntil([&] { return target && target->unlocked; }, PURCHASE_FRAMES) ||
        !run.StepUntil([&] { return run.nav().stats().rebuildsStarted > before.rebuildsStarted; }, PURCHASE_FRAMES) ||
        !run.StepUntil([&] { return !run.RebuildsPending(); }, PURCHASE_FRAMES))
      break;
    run.Step(2);
    if (auto* panel = FindObjectOfType<UIEnclosManager>(); panel && panel->IsShown()) panel->ClosePanel();
  }
  for (Enclos* e : ActiveScene().FindObjectsOfType<Enclos>()) e->ForceFullFood();
  run.StepUntil([] { return LoadingScreenManager::loaded; }, 1200);
  run.Step(120);
  if (options.keeperView) {
    // The keeper is set down on the spot and the camera given time to settle behind it.
    GameObject* keeper = ActiveScene().Find("Player");
    if (keeper && options.keeperMoved) {
      glm::vec3 at = keeper->transform.position();
      keeper->transform.SetPosition({options.keeperAt.x, at.y, options.keeperAt.y});
    }
    run.Step(180);
    if (keeper) {
      glm::vec3 at = keeper->transform.position();
      std::printf("overview: the keeper stands at %.1f, %.1f, %.1f\n", at.x, at.y, at.z);
    }
  } else {
    Camera* camera = Camera::main();
    if (!camera) return 1;
    camera->transform().SetPosition({0.0f, 128.0f, -62.0f});
    camera->transform().SetRotation(glm::angleAxis(glm::radians(62.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  }
  run.Frame();
  run.ShootNextFrame(options.overview);
  run.Frame();
  std::printf("overview: %d pads bought, picture in %s\n", bought, options.overview.c_str());
  return 0;
}

int Main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
    if (a == "--frames")
      options.frames = std::max(1, next());
    else if (a == "--warm-up")
      options.warmUp = std::max(0, next());
    else if (a == "--purchases")
      options.purchases = std::max(0, next());
    else if (a == "--animals")
      options.animals = std::max(0, next());
    else if (a == "--no-window")
      options.window = false;
    else if (a == "--shot" && i + 1 < argc)
      options.shot = argv[++i];
    else if (a == "--overview" && i + 1 < argc)
      options.overview = argv[++i];
    else if (a == "--bought" && i + 1 < argc)
      options.bought = std::atoi(argv[++i]);
    else if (a == "--keeper-view")
      options.keeperView = true;
    else if (a == "--keeper-at" && i + 1 < argc &&
             std::sscanf(argv[i + 1], "%f,%f", &options.keeperAt.x, &options.keeperAt.y) == 2) {
      options.keeperView = options.keeperMoved = true;
      ++i;
    } else {
      std::fprintf(
          stderr,
          "usage: zoo_bench [--frames N] [--warm-up N] [--purchases N] [--animals N] [--no-window] [--shot FILE]\n"
          "       zoo_bench --overview FILE [--bought N|-1] [--keeper-view] [--keeper-at X,Z]\n");
      return 2;
    }
  }
  if (!options.overview.empty()) return Overview(options);
  std::printf("zoo bench: %d frames after %d warm-up frames, %d animals per enclosure, %u hardware threads\n",
              options.frames, options.warmUp, options.animals, std::thread::hardware_concurrency());
  HeadlessFrames(options);
  DrawnFrames(options);
  Purchases(options);
  return 0;
}

}  // namespace
}  // namespace lumora

int main(int argc, char** argv) { return lumora::Main(argc, argv); }
