#include "platform/app/app.h"

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <random>

#include "platform/app/frame_presenter.h"
#include "platform/app/window.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/outside/outside_services.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/store/data_dir.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/ui_system.h"

namespace lumora {
namespace {

volatile std::sig_atomic_t quitSignal = 0;
void OnQuitSignal(int) { quitSignal = 1; }

constexpr int EXIT_STORE_FAILED = 1;
constexpr int EXIT_NO_WINDOW = 4;
constexpr int EXIT_DATA_DIR_BUSY = 3;
constexpr int EXIT_NO_SCREENSHOT = 5;
constexpr int DEFAULT_FRAME_RATE = 60;

bool SaveScreenshot(const RenderSystem& render, const std::string& path) {
  std::string error;
  if (render.WriteScreenshot(path, error)) return true;
  std::fprintf(stderr, "lumora: no screenshot written: %s\n", error.c_str());
  return false;
}

// The picture a bot asked for this frame, by file name.
std::string botShotRequest;

// A set-and-save loop for the kill test: every frame it changes a few keys, saves, and says
// on stdout which save completed, so a test outside the process knows what must survive.
class StoreSoak : public EngineSystem {
 public:
  explicit StoreSoak(StoredSettings& settings) : settings_(settings) {}
  void OnFrameEnd() override {
    ++n_;
    settings_.SetInt("SOAK_COUNTER", static_cast<int>(n_));
    settings_.SetInt("SOAK_" + std::to_string(n_ % 97), static_cast<int>(n_));
    int extra = Random::Range(0, 40);  // varies the size of each transaction
    for (int i = 0; i < extra; ++i) settings_.SetString("SOAK_TEXT_" + std::to_string(i), std::to_string(n_));
    if (settings_.Save()) {
      std::printf("saved %lld\n", static_cast<long long>(n_));
      std::fflush(stdout);
    }
  }

 private:
  StoredSettings& settings_;
  int64_t n_ = 0;
};

// "saved" and, tab-separated, key=value for each key written and -key for each deleted: what
// a test outside the process needs to know which values became durable together.
void TraceSave(const std::vector<StoredSettings::Entry>& written, const std::vector<std::string>& deleted) {
  std::string line = "saved";
  for (const auto& e : written) {
    if (const auto* i = std::get_if<int64_t>(&e.value))
      line += fmt::format("\t{}={}", e.key, *i);
    else
      line += fmt::format("\t{}={}", e.key, std::get<std::string>(e.value));
  }
  for (const std::string& key : deleted) line += "\t-" + key;
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// The placed objects are built on an engine of their own over the read-only store, with
// services that record nothing to disk.
void DumpObjects(StoredSettings& store, const GameHooks& hooks) {
  auto services = SimulatedServices::InMemory();
  Engine engine(store, services->view(), EngineConfig{.headless = true});
  if (hooks.resetStatics) hooks.resetStatics();
  Scene scene(engine, 0, "Dump");
  scene.BeginBuild();
  hooks.dumpObjects(scene);
  std::fflush(stdout);
}

int DumpSave(const std::filesystem::path& dataDir, const GameHooks& hooks) {
  auto opened = StoredSettings::Open(dataDir / "settings.db", StoreOptions{.readOnly = true});
  if (!opened.store) {
    std::fprintf(stderr, "lumora: %s\n", opened.message.c_str());
    return EXIT_STORE_FAILED;
  }
  for (const auto& e : opened.store->Entries()) {
    if (const auto* i = std::get_if<int64_t>(&e.value)) {
      std::printf("setting\t%s\t%lld\n", e.key.c_str(), static_cast<long long>(*i));
    } else {
      std::printf("setting\t%s\t%s\n", e.key.c_str(), std::get<std::string>(e.value).c_str());
    }
  }
  if (hooks.dumpObjects) DumpObjects(*opened.store, hooks);
  return 0;
}

}  // namespace

void RequestBotShot(const std::string& name) { botShotRequest = name; }

int RunApp(int argc, char** argv, const GameHooks& hooks) {
  using Clk = std::chrono::steady_clock;
  auto ms = [](Clk::time_point a, Clk::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  const Clk::time_point started = Clk::now();
  CommandLine cli;
  if (auto stop = ParseCommandLine(argc, argv, cli, hooks.botNames)) return *stop;

  Clock::SetOffsetSeconds(cli.clockOffsetSeconds);
  std::filesystem::path dataDir = cli.dataDir.empty() ? DefaultDataDir() : cli.dataDir;
  if (cli.dumpSave) return DumpSave(dataDir, hooks);

  // The lock comes before any file of the data dir is touched.
  auto lock = DataDirLock::Acquire(dataDir);
  if (lock.status == DataDirLock::Status::HeldByAnother) {
    std::fprintf(stderr, "lumora: %s\n", lock.message.c_str());
    return EXIT_DATA_DIR_BUSY;
  }
  if (lock.status != DataDirLock::Status::Acquired) {
    std::fprintf(stderr, "lumora: %s\n", lock.message.c_str());
    return EXIT_STORE_FAILED;
  }

  auto opened = StoredSettings::Open(dataDir / "settings.db");
  if (opened.status == StoredSettings::OpenStatus::Failed) {
    std::fprintf(stderr, "lumora: %s\n", opened.message.c_str());
    return EXIT_STORE_FAILED;
  }
  if (opened.status == StoredSettings::OpenStatus::SetAside)
    std::fprintf(stderr, "lumora: %s\n", opened.message.c_str());
  StoredSettings& settings = *opened.store;
  if (cli.traceSaves) settings.SetCommitObserver(TraceSave);

  std::string serviceError;
  auto serviceLog = ServiceLog::Open(dataDir / "services.db", serviceError);
  if (!serviceLog) {
    std::fprintf(stderr, "lumora: %s; service records are kept in memory for this run\n", serviceError.c_str());
    serviceLog = ServiceLog::OpenInMemory();
  }
  SimulatedServices services(std::move(serviceLog), dataDir);

  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
  // A file-size limit makes a write fail, which the store reports, instead of killing the game.
  std::signal(SIGXFSZ, SIG_IGN);

  std::unique_ptr<Window> window;
  if (!cli.headless) {
    std::string windowError;
    // A size on the command line wins over the place the last run left the window in.
    window = Window::Create(
        WindowConfig{
            .width = cli.windowWidth, .height = cli.windowHeight, .remembered = cli.windowGiven ? nullptr : &settings},
        windowError);
    if (!window) {
      std::fprintf(stderr, "lumora: %s\n", windowError.c_str());
      return EXIT_NO_WINDOW;
    }
  }

  if (window && !cli.botShots.empty()) {
    std::error_code made;
    std::filesystem::create_directories(cli.botShots, made);
  }

  // Made before the engine, so that it outlives the engine's list of systems.
  std::optional<FramePresenter> presenter;
  if (window) presenter.emplace(*window);
  Engine engine(settings, services.view(), EngineConfig{.headless = cli.headless});
  engine.AddSystem(&services);
  // Drawing starts by showing the frame before: see FramePresenter.
  if (presenter) engine.AddSystem(&*presenter);
  engine.input().SetDebugKeys(cli.debugKeys);
  // Drawing order: the world, then the interface.
  RenderSystem& render = engine.Own(std::make_unique<RenderSystem>(cli.headless));
  render.SetWindowSize(window ? window->drawableSize() : glm::ivec2(cli.windowWidth, cli.windowHeight));
  engine.Own(std::make_unique<UiSystem>(cli.headless));
  engine.Own(std::make_unique<AudioSystem>(cli.headless));
  StoreSoak soak(settings);
  if (cli.soakStore) engine.AddSystem(&soak);

  if (hooks.resetStatics) hooks.resetStatics();
  Random::InitState(cli.seed ? *cli.seed : std::random_device{}());
  if (hooks.configure) hooks.configure(cli);
  if (hooks.registerScenes) hooks.registerScenes(engine.scenes());
  if (hooks.bootstrap) hooks.bootstrap(engine);
  if (!cli.bot.empty() && hooks.startBot) hooks.startBot(engine, cli.bot);
  if (opened.status == StoredSettings::OpenStatus::SetAside && hooks.storeSetAside) hooks.storeSetAside(opened.message);
  engine.LoadSceneNow(cli.scene);
  const Clk::time_point setUp = Clk::now();

  int64_t frame = 0;
  bool screenshotFailed = false;
  bool startShown = false;
  double frameStart = window ? window->Seconds() : 0.0;
  double previousStart = frameStart - engine.config().fixedDeltaTime;
  while (true) {
    if (window) {
      window->PollEvents(engine.input());
      render.SetWindowSize(window->drawableSize());
      window->SetViewportOrigin(Camera::ViewportOrigin());
    }
    if (quitSignal) engine.input().QueueQuit();
    // Headless frames are fixed; windowed ones are measured (the engine clamps a stall).
    engine.Frame(window ? frameStart - previousStart : engine.config().fixedDeltaTime);
    if (window) window->ShowCursor(engine.input().cursorShape());
    ++frame;
    if (cli.reportEvery > 0 && frame % cli.reportEvery == 0 && hooks.report) {
      std::printf("%s\n", hooks.report().c_str());
      std::fflush(stdout);  // a reader at the other end of a pipe sees each line as it comes
    }
    bool last = engine.quitRequested() || (cli.frames && frame >= *cli.frames);
    if (window) {
      if (engine.focused()) {
        if (last && !cli.screenshot.empty()) screenshotFailed = !SaveScreenshot(render, cli.screenshot);
        if (!botShotRequest.empty() && !cli.botShots.empty())
          SaveScreenshot(render, (std::filesystem::path(cli.botShots) / botShotRequest).string());
        presenter->FrameDrawn();
        // The first frame is shown at once: nothing stands in the window before it.
        if (!startShown) {
          startShown = true;
          presenter->PresentPending();
          if (cli.benchStart) {
            Clk::time_point drawn = Clk::now();
            std::printf(
                "first drawn frame: %.1f ms after start (set-up and first scene %.1f ms, first frame %.1f ms)\n",
                ms(started, drawn), ms(started, setUp), ms(setUp, drawn));
            std::fflush(stdout);
          }
        }
      } else {
        presenter->PresentPending();  // the last frame before the window went to the background
      }
      // Paced to the target frame rate; an unfocused window idles at the same pace.
      int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : DEFAULT_FRAME_RATE;
      window->Sleep(1.0 / fps - (window->Seconds() - frameStart));
      previousStart = frameStart;
      frameStart = window->Seconds();
    }
    botShotRequest.clear();
    if (last) break;
  }
  if (presenter) presenter->PresentPending();
  if (!window && !cli.botShots.empty())
    std::fprintf(stderr, "lumora: a headless run draws nothing, so the bot's pictures were not written\n");
  if (!window && !cli.screenshot.empty())
    std::fprintf(stderr, "lumora: a headless run draws nothing, so there is no screenshot to write\n");
  // The window's place for the next run, saved with the game's quit save.
  if (window) RememberWindowPlace(settings, window->place());
  bool saved = engine.Quit();
  if (cli.reportEvery > 0 && frame % cli.reportEvery != 0 && hooks.report) std::printf("%s\n", hooks.report().c_str());
  std::fflush(stdout);
  if (!saved) {
    std::fprintf(stderr,
                 "lumora: the game could not be saved as it quit; what changed since the last good save is lost\n");
    return EXIT_STORE_FAILED;
  }
  if (screenshotFailed) return EXIT_NO_SCREENSHOT;
  return hooks.exitCode ? hooks.exitCode() : 0;
}

}  // namespace lumora
