// The visitors in the fully bought zoo (every enclosure open, stocked with 3 animals and fed to
// the brim, stored before the scene loads), for 100, 300 and 1,000 visitors (the boat's stored
// maximum, so they are all walking from the first frame):
//   1. headless frames: logic only, fixed 1/60 s, no GL; mean and 99th percentile; then the
//      visitors that got stuck over a run of ten minutes of game time: a visitor is stuck when,
//      while walking, it has made no progress along its path to its target for over 10 s and it
//      is further than 1.5 from that target (nearer, it is queueing at a busy gate or waypoint and
//      counts as arrived after a while). There must be none; the bench says so and exits 1 if not.
//      Each run also gives the time from making the engine to the zoo being ready (the save is
//      written in between, as a player's would be on disk; that writing is left out), and the
//      frame's phases (physics, crowd, update, animation), mean and 99th percentile.
//      With --default-avoidance each count runs again with the crowd library's default
//      avoidance on every visitor, for the frames measured only, and the crowd phase's ratio.
//   2. the same zoo drawn in a 540x960 GL window by the game's renderer and interface, with the
//      interface and draw phases too (the draw phase holds the swap); run it under xvfb-run -a
//      (or SDL_VIDEODRIVER=offscreen); skipped, with a line, without a display. The renderer
//      draws with 2 threads (LP_NUM_THREADS=2) unless the caller set LP_NUM_THREADS.
// usage: visitor_bench [--counts N,N,...] [--frames N] [--warm-up N] [--seconds S] [--no-window]
//                      [--default-avoidance] [--start-only] [--make N,N,...] [--spikes N]
// --start-only times each count's start to ready, with its breakdown, and nothing after.
// --make times the making of that many visitors at once in the zoo (no visitor there before,
// each made as the boat makes one), the ten frames after and the unloading; only that, for
// each number.
// --spikes prints, after each headless count's phases, the update phase's parts on average and
// the N frames of the measured ones whose update phase took longest, each with its parts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/physics_system.h"
#include "visitors/boat.h"
#include "visitors/visitor.h"
#include "visitors/visitor_skin_manager.h"
#include "zoo/ai_animal_enclos.h"
#include "zoo_run.h"

namespace lumora {
namespace {

using namespace bench;

constexpr int ANIMALS = 3;
constexpr double STUCK_SECONDS = 10.0;
constexpr float NEAR_TARGET = 1.5f;      // the visitor's own "close enough" when others stand on its spot
constexpr float PROGRESS = 0.25f;        // shorter by this much counts as progress
constexpr float NEW_CORNER_JUMP = 0.5f;  // a longer estimate than a jostle makes, between two looks

struct Options {
  std::vector<int> counts{100, 300, 1000};
  int frames = 1200;
  int warmUp = 300;
  double seconds = 600.0;
  bool window = true;
  bool defaultAvoidance = false;
  bool startOnly = false;
  std::vector<int> make;
  int spikes = 0;
};

// Every frame's phases, from the engine's frame profile.
struct Phases {
  std::vector<double> physics, crowd, update, animation, interface, draw, frame;
  std::vector<FrameProfile> profiles;

  void Add(const FrameProfile& p, double frameMs) {
    profiles.push_back(p);
    physics.push_back(p.physics);
    crowd.push_back(p.crowd);
    update.push_back(p.update);
    animation.push_back(p.animation);
    interface.push_back(p.interface);
    draw.push_back(p.draw);
    frame.push_back(frameMs);
  }

  void Print(bool drawn) const {
    auto row = [](const char* name, const std::vector<double>& ms) {
      Figures f = Summarise(ms);
      std::printf("     %-29s mean %7.3f ms  p99 %7.3f ms\n", name, f.mean, f.p99);
    };
    row("physics", physics);
    row("crowd", crowd);
    row("update", update);
    row("animation", animation);
    if (drawn) {
      row("interface", interface);
      row("draw (the swap included)", draw);
    }
    row("whole frame", frame);
  }

  // The update phase's parts on average, then its slowest frames.
  void PrintSpikes(int count) const {
    auto parts = [](const FrameProfile& p) {
      std::printf("input %.3f, Start and Update %.3f, routines %.3f, LateUpdate %.3f, frame end %.3f", p.input,
                  p.updates, p.routines, p.lateUpdates, p.frameEnd);
    };
    FrameProfile mean;
    for (const FrameProfile& p : profiles) {
      mean.input += p.input;
      mean.updates += p.updates;
      mean.routines += p.routines;
      mean.lateUpdates += p.lateUpdates;
      mean.frameEnd += p.frameEnd;
    }
    double n = std::max<double>(1.0, static_cast<double>(profiles.size()));
    mean.input /= n;
    mean.updates /= n;
    mean.routines /= n;
    mean.lateUpdates /= n;
    mean.frameEnd /= n;
    std::printf("   the update phase's parts, mean (ms): ");
    parts(mean);
    std::printf("\n   its %d slowest frames (ms):\n", count);
    std::vector<size_t> order(profiles.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [this](size_t a, size_t b) { return update[a] > update[b]; });
    for (size_t k = 0; k < std::min<size_t>(order.size(), static_cast<size_t>(count)); ++k) {
      const FrameProfile& p = profiles[order[k]];
      std::printf("     frame %5zu: update %.3f = ", order[k], p.update);
      parts(p);
      std::printf("; %llu changes to what ticks\n", static_cast<unsigned long long>(p.activityChanges));
    }
  }
};

float Horizontal(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Watches every visitor's walk, twice a second for each visitor, in turns. Progress is a shorter
// way left by either of two measures: the agent's own estimate along the path it follows (which
// jumps up each time a new corner comes into view, so it is measured afresh from each jump), or
// the length of the shortest path the navigation finds from where it stands (which need not
// shrink while the agent keeps to a path planned earlier, as long as another from where it was).
class StuckWatch {
 public:
  static constexpr int FRAMES_BETWEEN_LOOKS = 30;

  struct Stuck {
    glm::vec3 at{0.0f}, target{0.0f};
    double since = 0.0;
    float left = 0.0f;
    bool complete = false;  // the path found from where it stands reaches the target
    glm::vec3 velocity{0.0f};
    std::vector<glm::vec3> steering;  // the agent's own next corners
  };

  void Watch(const std::vector<Visitor*>& visitors) {
    walks_.clear();
    for (Visitor* v : visitors) walks_.push_back({.visitor = v});
  }

  void Frame() {
    const double now = Time::time();
    ++frame_;
    for (size_t i = 0; i < walks_.size(); ++i) {
      Walk& w = walks_[i];
      Visitor* v = w.visitor.Get();
      NavMeshAgent* agent = v ? v->agent.Get() : nullptr;
      Animator* animator = v ? v->animator.Get() : nullptr;
      bool walking = agent && animator && animator->GetFloat("velocity") == Visitor::WALKING_VELOCITY;
      if (!walking) {
        w.walking = false;
        continue;
      }
      glm::vec3 target = agent->destination();
      // A new walk: stopped in between, or a new target.
      if (!w.walking || target != w.target) {
        w = {.visitor = w.visitor, .walking = true, .target = target, .lastProgress = now, .counted = w.counted};
        continue;
      }
      if ((frame_ + i) % FRAMES_BETWEEN_LOOKS != 0) continue;
      glm::vec3 at = v->transform().position();
      float left = PathLength(at, target, agent->areaMask);
      float own = agent->remainingDistance();
      // A new corner in view lengthens the agent's estimate at once: walking on from there counts.
      if (own > w.lastOwn + NEW_CORNER_JUMP) w.bestOwn = own;
      w.lastOwn = own;
      if (left < w.best - PROGRESS || own < w.bestOwn - PROGRESS || Horizontal(at, target) <= NEAR_TARGET) {
        w.best = std::min(w.best, left);
        w.bestOwn = std::min(w.bestOwn, own);
        w.lastProgress = now;
        continue;
      }
      if (now - w.lastProgress > STUCK_SECONDS && !w.counted) {
        w.counted = true;
        bool complete = false;
        PathLength(at, target, agent->areaMask, &complete);
        stuck_.push_back({at, target, w.lastProgress, left, complete, agent->velocity(), agent->corners()});
      }
    }
  }

  const std::vector<Stuck>& stuck() const { return stuck_; }

 private:
  struct Walk {
    Ref<Visitor> visitor;
    bool walking = false;
    glm::vec3 target{0.0f};
    float best = std::numeric_limits<float>::infinity();
    float bestOwn = std::numeric_limits<float>::infinity();
    float lastOwn = std::numeric_limits<float>::infinity();
    double lastProgress = 0.0;
    bool counted = false;
  };

  float PathLength(glm::vec3 from, glm::vec3 to, int areaMask, bool* completeOut = nullptr) {
    bool complete = false;
    bool found = NavMesh::CalculatePath(from, to, areaMask, corners_, complete);
    if (completeOut) *completeOut = found && complete;
    if (!found) return Horizontal(from, to);
    float length = 0.0f;
    for (size_t c = 1; c < corners_.size(); ++c) length += glm::distance(corners_[c - 1], corners_[c]);
    return length;
  }

  std::vector<Walk> walks_;
  std::vector<Stuck> stuck_;
  std::vector<glm::vec3> corners_;
  uint64_t frame_ = 0;
};

// The zoo fully bought and stocked, with its visitors all created and warmed up. readyMs: the
// time the zoo took to load up to ready.
bool GrowZoo(ZooRun& run, int visitors, const Options& options, double* readyMs = nullptr) {
  run.Store({.animals = ANIMALS, .fed = true, .everyPadBought = true, .maxVisitors = visitors});
  auto load = Clk::now();
  bool ready = run.LoadZoo();
  if (readyMs) *readyMs = MsSince(load);
  if (!ready) {
    std::printf("the zoo never became ready within %d frames\n", START_UP_FRAMES);
    return false;
  }
  if (options.startOnly) return true;
  Boat* boat = FindObjectOfType<Boat>();
  if (!boat || !run.StepUntil([boat, visitors] { return boat->currentVisitorNumber >= visitors; }, 600)) {
    std::printf("the boat never brought its %d visitors\n", visitors);
    return false;
  }
  run.Step(options.warmUp);
  return true;
}

std::vector<Visitor*> Visitors() { return ActiveScene().FindObjectsOfType<Visitor>(); }

void PrintCensus(int agents) {
  std::printf("   %zu visitors, %zu pen animals, %d agents in the crowd\n", Visitors().size(),
              ActiveScene().FindObjectsOfType<AIAnimalEnclos>().size(), agents);
}

// 1. Returns the number of visitors that got stuck.
int HeadlessRun(int visitors, const Options& options, Phases& phases) {
  auto made = Clk::now();
  ZooRun run(EngineConfig{.headless = true}, false, nullptr);
  double makingMs = MsSince(made), loadingMs = 0;
  StuckWatch watch;
  if (!GrowZoo(run, visitors, options, &loadingMs)) return -1;
  std::printf("1. %d visitors, headless:\n", visitors);
  std::printf("   start to ready:                 %7.1f ms (engine and systems %.1f ms, zoo loaded %.1f ms)\n",
              makingMs + loadingMs, makingMs, loadingMs);
  const ZooRun::LoadTimes& load = run.loadTimes();
  std::printf(
      "     zoo loaded:                   scene made and woken %.1f ms (its objects alone %.1f ms), "
      "%d frames to ready %.1f ms\n",
      load.sceneMs, run.planBuildMs(), load.frames, load.framesMs);
  if (options.startOnly) return 0;
  PrintCensus(run.nav().activeAgentCount());
  watch.Watch(Visitors());

  // The frames measured are the first of the run; the watch sees every one.
  const double end = Time::time() + options.seconds;
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(options.frames));
  auto wall = Clk::now();
  while (Time::time() < end) {
    double frame = run.Frame();
    if (ms.size() < static_cast<size_t>(options.frames)) {
      ms.push_back(frame);
      phases.Add(run.lastProfile(), frame);
    }
    watch.Frame();
  }
  std::string label = "   frame (" + std::to_string(ms.size()) + "):";
  PrintFrames(label.c_str(), Summarise(ms));
  std::printf("   the frame's phases:\n");
  phases.Print(false);
  if (options.spikes > 0) phases.PrintSpikes(options.spikes);
  PhysicsSystem& physics = Engine::Current().physics();
  std::printf("   physics after the frames:       %zu bodies, %zu broadphase pairs\n", physics.bodyCount(),
              physics.broadphasePairCount());

  int stops = 0;
  for (Visitor* v : Visitors()) stops += v->completedStops();
  const auto& stuck = watch.stuck();
  std::printf("   %.0f s of game time in %.0f s: %d stops made (%.1f a visitor a minute)\n", options.seconds,
              MsSince(wall) / 1000.0, stops, stops / static_cast<double>(visitors) / (options.seconds / 60.0));
  if (stuck.empty()) {
    std::printf("   stuck visitors: 0 of %d -- none got stuck\n", visitors);
  } else {
    std::printf("   stuck visitors: %zu of %d -- FAULT: a visitor made no progress for over %.0f s\n", stuck.size(),
                visitors, STUCK_SECONDS);
    for (size_t i = 0; i < std::min<size_t>(stuck.size(), 5); ++i) {
      const auto& s = stuck[i];
      std::printf(
          "     at (%.2f, %.2f) since %.1f s, %.2f from its target (%.2f, %.2f) by a %s path; velocity (%.2f, %.2f);"
          " steering by",
          s.at.x, s.at.z, s.since, s.left, s.target.x, s.target.z, s.complete ? "complete" : "partial", s.velocity.x,
          s.velocity.z);
      for (size_t c = 1; c < std::min<size_t>(s.steering.size(), 4); ++c)
        std::printf(" (%.2f, %.2f)", s.steering[c].x, s.steering[c].z);
      std::printf("\n");
    }
  }
  return static_cast<int>(stuck.size());
}

// 1, again, with the crowd library's default avoidance on every visitor: the frames measured only.
void DefaultAvoidanceRun(int visitors, const Options& options, const Phases& ours) {
  ZooRun run(EngineConfig{.headless = true}, false, nullptr);
  if (!GrowZoo(run, visitors, options)) return;
  for (Visitor* v : Visitors())
    if (NavMeshAgent* agent = v->agent.Get())
      agent->obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
  Phases phases;
  for (int i = 0; i < options.frames; ++i) {
    double frame = run.Frame();
    phases.Add(run.lastProfile(), frame);
  }
  std::printf("   %d visitors, headless, the crowd library's default avoidance:\n", visitors);
  phases.Print(false);
  double defaultCrowd = Summarise(phases.crowd).mean, ourCrowd = Summarise(ours.crowd).mean;
  std::printf("   crowd, default against ours:    %.2f times the cost (mean %.3f ms against %.3f ms)\n",
              defaultCrowd / ourCrowd, defaultCrowd, ourCrowd);
}

// 2.
void DrawnRun(int visitors, Window& window, const Options& options) {
  ZooRun run(EngineConfig{.headless = false}, true, &window);
  if (!GrowZoo(run, visitors, options)) return;
  std::printf("2. %d visitors, drawn:\n", visitors);
  PrintCensus(run.nav().activeAgentCount());
  Phases phases;
  MeasureDrawnFrames(run, options.frames, "   drawn frame",
                     "      of which up to the swap:", [&](double frame) { phases.Add(run.lastProfile(), frame); });
  std::printf("   the frame's phases:\n");
  phases.Print(true);
  PrintLastFrameDrawn(run, "   last frame drawn:");
}

// --make: N visitors made in one go, as the boat makes its first ones, the frames after, where
// they start, join the physics and the crowd and choose their first stop, and the unloading.
void MakingRun(int visitors) {
  constexpr int FRAMES_AFTER = 10;
  auto run = std::make_unique<ZooRun>(EngineConfig{.headless = true}, false, nullptr);
  run->Store({.animals = ANIMALS, .fed = true, .everyPadBought = true, .maxVisitors = 0});
  Boat* boat = run->LoadZoo() ? FindObjectOfType<Boat>() : nullptr;
  if (!boat || !boat->visitorTemplate) {
    std::printf("making %d visitors: no zoo with a boat\n", visitors);
    return;
  }
  run->Step(2);
  auto made = Clk::now();
  for (int i = 0; i < visitors; ++i) {
    GameObject* visitor = Instantiate(boat->visitorTemplate, boat->GetRandomVisitorWaypoint(), glm::quat(1, 0, 0, 0),
                                      boat->visitorsParent.Get());
    if (auto* look = visitor->GetComponentInChildren<VisitorSkinManager>(true)) look->SetupSkin();
    if (auto* v = visitor->GetComponentInChildren<Visitor>(true)) v->SetEnabled(true);
  }
  double makingMs = MsSince(made);
  auto frames = Clk::now();
  run->Step(FRAMES_AFTER);
  double framesMs = MsSince(frames);
  auto unload = Clk::now();
  run.reset();
  double unloadMs = MsSince(unload);
  std::printf("making %6d visitors: %9.1f ms (made %.1f ms, the %d frames after %.1f ms); unloading them %.1f ms\n",
              visitors, makingMs + framesMs, makingMs, FRAMES_AFTER, framesMs, unloadMs);
}

std::vector<int> ParseCounts(const std::string& list) {
  std::vector<int> counts;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');)
    if (int n = std::atoi(item.c_str()); n > 0) counts.push_back(n);
  return counts;
}

int Main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool more = i + 1 < argc;
    if (a == "--counts" && more)
      options.counts = ParseCounts(argv[++i]);
    else if (a == "--frames" && more)
      options.frames = std::max(1, std::atoi(argv[++i]));
    else if (a == "--warm-up" && more)
      options.warmUp = std::max(0, std::atoi(argv[++i]));
    else if (a == "--seconds" && more)
      options.seconds = std::max(1.0, std::atof(argv[++i]));
    else if (a == "--no-window")
      options.window = false;
    else if (a == "--default-avoidance")
      options.defaultAvoidance = true;
    else if (a == "--start-only")
      options.startOnly = true;
    else if (a == "--make" && more)
      options.make = ParseCounts(argv[++i]);
    else if (a == "--spikes" && more)
      options.spikes = std::max(0, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr,
                   "usage: visitor_bench [--counts N,N,...] [--frames N] [--warm-up N] [--seconds S] [--no-window]"
                   " [--default-avoidance] [--start-only] [--make N,N,...] [--spikes N]\n");
      return 2;
    }
  }
  if (options.counts.empty()) {
    std::fprintf(stderr, "visitor_bench: --counts needs at least one number above 0\n");
    return 2;
  }
  if (!options.make.empty()) {
    for (int visitors : options.make) MakingRun(visitors);
    return 0;
  }
  // The drawn figures are those of the renderer with 2 threads, set before any GL context.
  setenv("LP_NUM_THREADS", "2", 0);
  std::printf(
      "visitor bench: the fully bought zoo, %d animals per enclosure, fed; %d frames measured after %d "
      "warm-up frames; %.0f s watched for stuck visitors; %u hardware threads\n",
      ANIMALS, options.frames, options.warmUp, options.seconds, std::thread::hardware_concurrency());
  int stuck = 0;
  for (int visitors : options.counts) {
    Phases phases;
    int n = HeadlessRun(visitors, options, phases);
    stuck += n < 0 ? 1 : n;
    if (options.defaultAvoidance && n >= 0) DefaultAvoidanceRun(visitors, options, phases);
  }
  if (options.startOnly) {
    std::printf("2. drawn frames: skipped (--start-only)\n");
  } else if (!options.window) {
    std::printf("2. drawn frames: skipped (--no-window)\n");
  } else if (std::unique_ptr<Window> window = OpenWindow("visitor bench", "2. drawn frames:")) {
    for (int visitors : options.counts) DrawnRun(visitors, *window, options);
  }
  std::printf(stuck == 0 ? "no visitor got stuck\n" : "FAULT: visitors got stuck (see above)\n");
  return stuck == 0 ? 0 : 1;
}

}  // namespace
}  // namespace lumora

int main(int argc, char** argv) { return lumora::Main(argc, argv); }
