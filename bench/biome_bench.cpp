// A hunting biome as the game builds it, reached from the zoo through the game's own scene change:
//   1a. headless frames of the savanna with its eight wild animals, four of them kept fleeing
//       from the keeper (the others run off too when the keeper walks into them), while the
//       keeper walks from zone to zone (dragged by the pointer, as a player does); logic only,
//       fixed 1/60 s, no GL; mean and 99th percentile;
//   1c. headless frames of hunts: aiming with the finger dragged, then the dart in flight and
//       the hunted animal falling asleep;
//   1b. the same drawn in a 540x960 GL window by the game's renderer and interface; run it under
//       xvfb-run -a (or SDL_VIDEODRIVER=offscreen); skipped, with a line, without a display;
//   2.  scene loads, zoo -> each biome and back, timed from the scene-change call to the scene
//       being ready to play (its conductor ready, no loading screen, the zoo's world initialised
//       or the biome's animals out on its built walkable mesh), headless and drawn. The frames run
//       with the windowed engine's rule (a rebuild is swapped in once its worker is done).
// usage: biome_bench [--frames N] [--warm-up N] [--trips N] [--no-window]
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/bots/pointer_walker.h"
#include "core/loading_screen_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "player/ai_animal.h"
#include "player/animal_spawn_manager.h"
#include "player/player_manager.h"
#include "player/player_mover.h"
#include "zoo_run.h"

namespace lumora {
namespace {

using namespace bench;

constexpr int ANIMALS = 3;
constexpr int FLEEING = 4;
constexpr int HUNTS = 5;  // hunts measured, one after another
constexpr int READY_FRAMES = 1800;
constexpr SceneType BIOMES[] = {SceneType::SAVANA, SceneType::FOREST, SceneType::ARCTIC, SceneType::JUNGLE,
                                SceneType::JURASSIC};

struct Options {
  int frames = 1200;
  int warmUp = 120;
  int trips = 5;  // per biome, at least 2
  bool window = true;
};

// The active scene is the one asked for and ready to play.
bool SceneReady(SceneType type) {
  SceneManager& scenes = Engine::Current().scenes();
  if (scenes.loadPending() || ActiveScene().buildIndex() != static_cast<int>(type)) return false;
  auto* game = FindObjectOfType<GameManager>();
  if (!game || !game->isReady) return false;
  if (LoadingScreenManager::instance && LoadingScreenManager::instance->isShown()) return false;
  if (type == SceneType::ZOO) return WorldManager::instance && WorldManager::instance->initialized;
  auto* spawner = FindObjectOfType<AnimalSpawnManager>();
  const NavigationStats& nav = Engine::Current().navigation().stats();
  return spawner && spawner->isReady && NavMesh::HasMesh() && nav.rebuildsApplied >= nav.rebuildsStarted;
}

// A scene change through the game's conductor, timed until the scene is ready; -1 when it never is.
double TimedTravel(ZooRun& run, SceneType to, int& frames) {
  auto t0 = Clk::now();
  auto* game = FindObjectOfType<GameManager>();
  if (!game) return -1;
  game->LoadScene(static_cast<int>(to));
  frames = 0;
  while (!SceneReady(to)) {
    if (++frames > READY_FRAMES) return -1;
    run.Frame();
  }
  return MsSince(t0);
}

// The zoo as the save has it, its loading screen gone: every pen stocked, and one species of
// each other biome unlocked, so each can be travelled to and fills with its wild animals (the
// savanna with elephants, its only one).
bool StartZoo(ZooRun& run) {
  run.Store({.animals = ANIMALS, .fed = true, .maxVisitors = 20});
  for (ResourceType species : {ResourceType::BEAR, ResourceType::PENGUIN, ResourceType::GORILLA, ResourceType::TREX})
    run.settings().SetInt(std::string(NameOf(species)), 1);
  if (!run.LoadZoo() || !run.StepUntil([] { return SceneReady(SceneType::ZOO); }, READY_FRAMES)) {
    std::printf("the zoo never became ready within %d frames\n", READY_FRAMES);
    return false;
  }
  return true;
}

// The savanna with the keeper walking from zone to zone and four of its animals fleeing.
class Hunt {
 public:
  bool Arrive(ZooRun& run) {
    int frames = 0;
    if (TimedTravel(run, SceneType::SAVANA, frames) < 0) {
      std::printf("the savanna never became ready within %d frames\n", READY_FRAMES);
      return false;
    }
    Scene& persistent = Engine::Current().scenes().persistentScene();
    persistent.BeginBuild();
    walker_ = persistent.Create("Walker")->AddComponent<PointerWalker>();
    persistent.EndBuild();
    for (const char* name : {"Zone1", "Zone2", "Zone3", "Zone4"})
      if (GameObject* zone = ActiveScene().Find(name)) zones_.push_back(zone->transform.position());
    for (AIAnimal* a : ActiveScene().FindObjectsOfType<AIAnimal>()) animals_.emplace_back(a);
    keeper_ = FindObjectOfType<PlayerMover>();
    if (animals_.size() != 8 || zones_.empty() || !keeper_) {
      std::printf("the savanna has %zu wild animals, %zu zones and %s keeper\n", animals_.size(), zones_.size(),
                  keeper_ ? "a" : "no");
      return false;
    }
    return true;
  }

  // Before each frame: the next zone once the last is reached, and the four kept fleeing.
  void Steer() {
    if (!walker_->walking()) {
      walks_ += walker_->status() == PointerWalker::Status::ARRIVED ? 1 : 0;
      failures_ += walker_->status() == PointerWalker::Status::FAILED ? 1 : 0;
      walker_->WalkTo(zones_[next_++ % zones_.size()], 1.5f);
    }
    for (int i = 0; i < FLEEING; ++i) {
      AIAnimal* a = animals_[static_cast<size_t>(i)].Get();
      if (!a || a->animalState == AnimalState::FLEEING) continue;
      a->playerToFlee = keeper_->gameObject();
      a->animalState = AnimalState::FLEEING;
      if (a->agent) a->agent->speed = a->runSpeedFactor * AIAnimal::RUN_SPEED;
    }
  }

  // The keeper stops walking (before leaving the savanna).
  void Stop() { walker_->Stop(); }

  // Hunts one after another, the keeper standing: the hunt started on the nearest animal still
  // awake, a second of aiming with the finger dragged, then the release and the dart's flight
  // until the keeper may walk again. Frame times while aiming and while the dart flies.
  void MeasureHunts(ZooRun& run, int hunts, std::vector<double>& aiming, std::vector<double>& flying) {
    Stop();
    auto* manager = keeper_ ? keeper_->GetComponent<PlayerManager>() : nullptr;
    if (!manager) return;
    Input& input = Engine::Current().input();
    const glm::vec2 finger{270.0f, 480.0f};
    for (int h = 0; h < hunts; ++h) {
      AIAnimal* target = nullptr;
      float best = 1e9f;
      for (const Ref<AIAnimal>& a : animals_)
        if (a && !a->isStunned) {
          float d = glm::distance(a->transform().position(), keeper_->transform().position());
          if (d < best) best = d, target = a.Get();
        }
      if (!target) return;
      manager->StartHuntingPhase(target);
      run.Frame();
      input.QueuePointer(true, finger);
      for (int f = 0; f < 60; ++f) {
        input.QueuePointerMove(finger + glm::vec2(static_cast<float>(f % 20) - 10.0f, 0.0f));
        aiming.push_back(run.Frame());
      }
      input.QueuePointer(false, finger);
      for (int f = 0; f < 600 && manager->GetGamePhase() != GamePhase::NORMAL; ++f) flying.push_back(run.Frame());
      run.Step(60);  // the view returns
    }
  }

  std::vector<double> Measure(ZooRun& run, int frames, std::vector<double>* beforeSwap = nullptr) {
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
      Steer();
      ms.push_back(run.Frame());
      if (beforeSwap) beforeSwap->push_back(run.lastBeforeSwapMs());
    }
    return ms;
  }

  void PrintCensus(const char* label, const NavigationSystem& nav) const {
    int fleeing = 0, alive = 0;
    for (const Ref<AIAnimal>& a : animals_) {
      alive += a ? 1 : 0;
      fleeing += a && a->animalState == AnimalState::FLEEING ? 1 : 0;
    }
    std::printf("%-34s %d wild animals (%d fleeing), %d agents; the keeper reached %d zones (%d walks failed)\n", label,
                alive, fleeing, nav.activeAgentCount(), walks_, failures_);
  }

 private:
  PointerWalker* walker_ = nullptr;
  std::vector<glm::vec3> zones_;
  std::vector<Ref<AIAnimal>> animals_;
  Ref<PlayerMover> keeper_;
  size_t next_ = 0;
  int walks_ = 0, failures_ = 0;
};

// 1a.
void HeadlessFrames(const Options& options) {
  ZooRun run(EngineConfig{.headless = true}, false, nullptr);
  Hunt hunt;
  if (!StartZoo(run) || !hunt.Arrive(run)) return;
  hunt.Measure(run, options.warmUp);
  std::vector<double> ms = hunt.Measure(run, options.frames);
  hunt.PrintCensus("savanna, the keeper walking:", run.nav());
  std::string label = "1a. headless frame (" + std::to_string(options.frames) + "):";
  PrintFrames(label.c_str(), Summarise(ms));
  std::vector<double> aiming, flying;
  hunt.MeasureHunts(run, HUNTS, aiming, flying);
  PrintFrames(("1c. hunting, aiming (" + std::to_string(aiming.size()) + "):").c_str(), Summarise(aiming));
  PrintFrames(("    hunting, dart and sleep (" + std::to_string(flying.size()) + "):").c_str(), Summarise(flying));
}

// 2. Every biome in turn, there and back, `trips` times.
void Loads(ZooRun& run, const Options& options, const char* label) {
  std::printf("2. scene loads, %s (%d trips to each biome):\n", label, options.trips);
  std::vector<double> outAll, backAll;
  for (SceneType biome : BIOMES) {
    std::vector<double> out, back;
    int outFrames = 0, backFrames = 0;
    for (int t = 0; t < options.trips; ++t) {
      double there = TimedTravel(run, biome, outFrames);
      run.Step(10);
      double home = TimedTravel(run, SceneType::ZOO, backFrames);
      run.Step(10);
      if (there < 0 || home < 0) {
        std::printf("   %s: a scene never became ready within %d frames\n", SceneName(biome), READY_FRAMES);
        return;
      }
      out.push_back(there);
      back.push_back(home);
    }
    outAll.insert(outAll.end(), out.begin(), out.end());
    backAll.insert(backAll.end(), back.begin(), back.end());
    // The first visit builds the biome's walkable mesh; later ones are given back the one kept.
    Figures o = Summarise({out.begin() + 1, out.end()}), b = Summarise(back);
    std::printf(
        "   zoo -> %-9s first %6.1f ms, then median %6.1f ms (%d frames) | back: median %6.1f ms, max %6.1f ms (%d "
        "frames)\n",
        SceneName(biome), out.front(), o.median, outFrames, b.median, b.max, backFrames);
  }
  Figures o = Summarise(outAll), b = Summarise(backAll);
  std::printf(
      "   %-16s  max %6.1f ms, median %6.1f ms | back: max %6.1f ms, median %6.1f ms (target: each under 150 ms)\n",
      "every biome:", o.max, o.median, b.max, b.median);
}

void HeadlessLoads(const Options& options) {
  ZooRun run(EngineConfig{.headless = false}, false, nullptr);
  if (!StartZoo(run)) return;
  Loads(run, options, "headless");
}

// 1b. and 2. drawn.
void Drawn(const Options& options) {
  if (!options.window) {
    std::printf("1b. drawn frame: skipped (--no-window)\n");
    return;
  }
  std::unique_ptr<Window> window = OpenWindow("biome bench", "1b. drawn frame:");
  if (!window) return;
  {
    ZooRun run(EngineConfig{.headless = false}, true, window.get());
    Hunt hunt;
    if (!StartZoo(run) || !hunt.Arrive(run)) return;
    hunt.Measure(run, options.warmUp);
    glFinish();
    std::vector<double> beforeSwap;
    std::vector<double> ms = hunt.Measure(run, options.frames, &beforeSwap);
    glFinish();
    hunt.PrintCensus("savanna, the keeper walking:", run.nav());
    std::string label = "1b. drawn frame (" + std::to_string(options.frames) + "):";
    PrintFrames(label.c_str(), Summarise(ms));
    Figures submit = Summarise(beforeSwap);
    std::printf("%-34s mean %7.3f ms  p99 %7.3f ms  (logic and GL calls; the rest is the buffer swap)\n",
                "    of which up to the swap:", submit.mean, submit.p99);
    PrintLastFrameDrawn(run, "last frame drawn:");
    hunt.Stop();
    if (int frames = 0; TimedTravel(run, SceneType::ZOO, frames) < 0) return;
    Loads(run, options, "drawn");
  }
}

int Main(int argc, char** argv) {
  Options options;
  CLI::App app{"biome_bench: a savanna frame with its animals fleeing, and the loads between the zoo and the biomes"};
  app.add_option("--frames", options.frames, "frames measured")->check(CLI::PositiveNumber);
  app.add_option("--warm-up", options.warmUp, "frames run before measuring")->check(CLI::NonNegativeNumber);
  app.add_option("--trips", options.trips, "trips to each biome, at least 2")->check(CLI::Range(2, 1000));
  app.add_flag(
      "--no-window", [&options](int64_t) { options.window = false; }, "headless figures only");
  CLI11_PARSE(app, argc, argv);
  std::printf("biome bench: %d frames after %d warm-up frames, %d trips to each biome, %u hardware threads\n",
              options.frames, options.warmUp, options.trips, std::thread::hardware_concurrency());
  HeadlessFrames(options);
  HeadlessLoads(options);
  Drawn(options);
  return 0;
}

}  // namespace
}  // namespace lumora

int main(int argc, char** argv) { return lumora::Main(argc, argv); }
