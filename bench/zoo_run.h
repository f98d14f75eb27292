#pragma once
// What the zoo benchmarks share: one run of the game on an in-memory store (the app's engine
// systems, the game's scenes and run-long objects, a fixed clock that moves on with the frames),
// the save written before the zoo loads, frame timing and its summary, and the GL window.
#include <epoxy/gl.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/bootstrap.h"
#include "content/scenes.h"
#include "core/game_manager.h"
#include "core/inventory_manager.h"
#include "platform/app/frame_presenter.h"
#include "platform/app/window.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/navigation/navigation_system.h"
#include "platform/outside/outside_services.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/ui_system.h"
#include "tutorial/onboarding_manager.h"
#include "visitors/boat.h"
#include "world/platform.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"

namespace lumora::bench {

using Clk = std::chrono::steady_clock;
inline double MsSince(Clk::time_point t) { return std::chrono::duration<double, std::milli>(Clk::now() - t).count(); }

inline constexpr int64_t START_TICKS = 639'336'240'000'000'000;  // a fixed local noon, as the tests use
inline constexpr uint32_t SEED = 7;
inline constexpr int GOLD = 2'000'000'000;
// Frame budgets for things that take a few seconds of game time; running past one is a fault.
inline constexpr int START_UP_FRAMES = 1800, PURCHASE_FRAMES = 900;

struct Figures {
  double mean = 0, median = 0, p99 = 0, max = 0;
};

inline Figures Summarise(std::vector<double> ms) {
  Figures f;
  if (ms.empty()) return f;
  for (double m : ms) f.mean += m;
  f.mean /= static_cast<double>(ms.size());
  std::sort(ms.begin(), ms.end());
  f.median = ms[ms.size() / 2];
  f.p99 = ms[(ms.size() * 99 + 99) / 100 - 1];
  f.max = ms.back();
  return f;
}

inline void PrintFrames(const char* label, const Figures& f) {
  std::printf("%-34s mean %7.3f ms  p99 %7.3f ms  max %7.3f ms  (%.0f frames/s)\n", label, f.mean, f.p99, f.max,
              1000.0 / f.mean);
}

// What the save holds when the zoo loads; everything else is a new game's.
struct ZooSave {
  int animals = 0;   // in every enclosure
  bool fed = false;  // every feeder full
  bool everyPadBought = false;
  int maxVisitors = 0;  // the boat's stored maximum
};

class ZooRun {
 public:
  ZooRun(EngineConfig config, bool draw, Window* window) : window_(window) {
    hooks_ = MakeGameHooks();
    hooks_.resetStatics();
    Clock::Reset();
    Clock::SetFixedTicks(START_TICKS);
    Random::InitState(SEED);
    settings_ = StoredSettings::OpenInMemory();
    services_ = SimulatedServices::InMemory();
    engine_ = std::make_unique<Engine>(*settings_, services_->view(), config);
    engine_->AddSystem(services_.get());
    if (window_) {
      presenter_ = std::make_unique<FramePresenter>(*window_);
      engine_->AddSystem(presenter_.get());
    }
    render_ = std::make_unique<RenderSystem>(!draw);
    if (window_) render_->SetWindowSize(window_->drawableSize());
    ui_ = std::make_unique<UiSystem>(!draw);
    audio_ = std::make_unique<AudioSystem>(!draw);
    engine_->AddSystem(render_.get());
    engine_->AddSystem(&interfaceStart_);
    engine_->AddSystem(ui_.get());
    engine_->AddSystem(&interfaceEnd_);
    engine_->AddSystem(audio_.get());
    hooks_.registerScenes(engine_->scenes());
    hooks_.bootstrap(*engine_);
  }

  ~ZooRun() {
    engine_->Quit();
    engine_.reset();
    hooks_.resetStatics();
    Clock::Reset();
  }

  ZooRun(const ZooRun&) = delete;
  ZooRun& operator=(const ZooRun&) = delete;

  StoredSettings& settings() { return *settings_; }
  const RenderSystem& render() const { return *render_; }
  const UiSystem& ui() const { return *ui_; }
  NavigationSystem& nav() { return Engine::Current().navigation(); }
  Input& input() { return engine_->input(); }

  // Writes the save: the zoo is built once into a scene whose build stays open, so no hook
  // runs, just to read the ids its keys begin with.
  void Store(const ZooSave& save) {
    Scene plan(*engine_, 99, "Plan");
    plan.BeginBuild();
    auto built = Clk::now();
    BuildZoo(plan);
    planBuildMs_ = MsSince(built);
    for (Enclos* e : plan.FindObjectsOfType<Enclos>(true)) {
      if (save.animals > 0) settings_->SetInt(e->GetUniqueId() + Enclos::NUMBER_OF_ANIMALS_PPREF, save.animals);
      if (save.fed) settings_->SetInt(e->GetUniqueId() + Enclos::CURRENT_FOOD_PPREF, Enclos::FOOD_MINIMAL_CAPACITY);
    }
    if (save.everyPadBought)
      for (Platform* p : plan.FindObjectsOfType<Platform>(true))
        settings_->SetInt(p->GetUniqueId(), Platform::UNLOCKED_PPREF_CODE);
    if (save.maxVisitors > 0)
      if (Boat* boat = plan.FindObjectOfType<Boat>(true))
        settings_->SetInt(boat->GetUniqueId() + Boat::MAX_VISITOR_PPREF, save.maxVisitors);
  }

  // Every enclosure the zoo builds starts with this many animals.
  void StoreAnimals(int animals) { Store({.animals = animals}); }

  // Loads the zoo and steps until the game reports ready and the pads are initialised.
  // A played zoo: the tutorial is over, so its hints neither draw nor cost.
  bool LoadZoo() {
    settings_->SetInt(std::string(InventoryManager::INVENTORY_PROPERTY_VALUE_PPREF) + "GOLD", GOLD);
    settings_->SetInt(OnboardingManager::ONBOARDING_DONE_PPREF, 1);
    auto built = Clk::now();
    engine_->LoadSceneNow(static_cast<int>(SceneType::ZOO));
    loadTimes_.sceneMs = MsSince(built);
    auto frames = Clk::now();
    uint64_t before = Time::frameCount();
    bool ready = StepUntil(
        [] {
          auto* game = FindObjectOfType<GameManager>();
          return game && game->isReady && WorldManager::instance && WorldManager::instance->initialized;
        },
        START_UP_FRAMES);
    loadTimes_.framesMs = MsSince(frames);
    loadTimes_.frames = static_cast<int>(Time::frameCount() - before);
    return ready;
  }
  // Where the last LoadZoo spent its time: the scene's making and waking (built, awoken, the
  // loaded event), then the frames until the zoo was ready, and how many.
  struct LoadTimes {
    double sceneMs = 0, framesMs = 0;
    int frames = 0;
  };
  const LoadTimes& loadTimes() const { return loadTimes_; }
  // How long the last Store took to build the zoo's objects alone, with no hook run.
  double planBuildMs() const { return planBuildMs_; }

  // One frame as the app runs it, the swap included when there is a window; its duration in ms.
  double Frame() {
    auto t0 = Clk::now();
    if (window_) {
      window_->PollEvents(engine_->input());
      render_->SetWindowSize(window_->drawableSize());
      window_->SetViewportOrigin(Camera::ViewportOrigin());
    }
    engine_->Frame(engine_->config().fixedDeltaTime);
    Clock::AdvanceFixedSeconds(engine_->config().fixedDeltaTime);
    if (!shot_.empty()) {
      std::string error;
      if (!render_->WriteScreenshot(shot_, error)) std::fprintf(stderr, "no screenshot: %s\n", error.c_str());
      shot_.clear();
    }
    // As the app does: this frame is shown at the start of the next one's drawing, whose
    // draw phase holds that swap.
    if (presenter_) presenter_->FrameDrawn();
    // The interface's drawing moves out of the draw phase.
    FrameProfile& p = engine_->frameProfile();
    p.interface = std::chrono::duration<double, std::milli>(interfaceEnd_.at - interfaceStart_.at).count();
    p.draw -= p.interface;
    double ms = MsSince(t0);
    lastBeforeSwapMs_ = ms - (presenter_ ? presenter_->lastSwapMs() : 0.0);
    return ms;
  }
  // The phases of the last frame.
  const FrameProfile& lastProfile() const { return engine_->frameProfile(); }
  // The last frame's time without its swap: its logic and the GL calls, not the wait at the
  // swap for the frame before to be filled.
  double lastBeforeSwapMs() const { return lastBeforeSwapMs_; }

  // The next frame drawn is written as a PNG, as the app does: after the drawing, before the swap.
  void ShootNextFrame(const std::string& path) { shot_ = path; }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }

  bool StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Frame();
    }
    return condition();
  }

  bool RebuildsPending() { return nav().stats().rebuildsApplied < nav().stats().rebuildsStarted; }

 private:
  // Notes when the draw phase reaches it: one stands before the interface, one after it.
  struct DrawMark : EngineSystem {
    Clk::time_point at{};
    void OnDraw() override { at = Clk::now(); }
  };

  GameHooks hooks_;
  Window* window_ = nullptr;
  std::unique_ptr<StoredSettings> settings_;
  std::unique_ptr<SimulatedServices> services_;
  std::unique_ptr<RenderSystem> render_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<FramePresenter> presenter_;
  DrawMark interfaceStart_, interfaceEnd_;
  std::unique_ptr<Engine> engine_;  // last: it goes first, before the systems it calls
  double lastBeforeSwapMs_ = 0;
  LoadTimes loadTimes_;
  double planBuildMs_ = 0;
  std::string shot_;
};

inline std::vector<double> MeasureFrames(ZooRun& run, int frames) {
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) ms.push_back(run.Frame());
  return ms;
}

// Drawn frames, timed whole and up to the buffer swap, printed under label; GL is finished on
// both sides so the frames measured own all their work.
// each, when given, sees every frame's time as it is measured.
inline void MeasureDrawnFrames(ZooRun& run, int frames, const std::string& label, const char* swapLabel,
                               const std::function<void(double)>& each = {}) {
  glFinish();
  std::vector<double> ms, beforeSwap;
  for (int i = 0; i < frames; ++i) {
    ms.push_back(run.Frame());
    beforeSwap.push_back(run.lastBeforeSwapMs());
    if (each) each(ms.back());
  }
  glFinish();
  PrintFrames((label + " (" + std::to_string(frames) + "):").c_str(), Summarise(ms));
  Figures submit = Summarise(beforeSwap);
  std::printf(
      "%-34s mean %7.3f ms  p99 %7.3f ms  (logic and GL calls; the rest is the swap waiting for the frame before)\n",
      swapLabel, submit.mean, submit.p99);
}

// What the last frame drew, world and interface.
inline void PrintLastFrameDrawn(const ZooRun& run, const char* label) {
  const RenderStats& stats = run.render().lastFrameStats();
  std::printf("%-34s world: %d draw calls, %d instances, %d triangles; interface: %d draw calls\n", label,
              stats.drawCalls, stats.instances, stats.triangles, run.ui().lastFrameDrawCalls());
}

// The benchmarks' GL window (540x960, the game's own), with a line saying what draws it;
// nullptr and a line saying why when there is no display.
inline std::unique_ptr<Window> OpenWindow(const char* title, const char* skippedLabel) {
  std::string error;
  std::unique_ptr<Window> window = Window::Create(WindowConfig{.title = title}, error);
  if (!window) {
    std::printf("%s skipped, no GL window could be opened (%s); run under xvfb-run -a\n", skippedLabel, error.c_str());
    return nullptr;
  }
  std::printf("%-34s %s, %s, %s video, %dx%d drawable\n",
              "GL:", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)), SDL_GetCurrentVideoDriver(),
              window->drawableSize().x, window->drawableSize().y);
  return window;
}

}  // namespace lumora::bench
