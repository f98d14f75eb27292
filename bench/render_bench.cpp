// Frames per second and draw calls of the world renderer in a real window at 540x960: a field
// of scenery props seen from above, then the zoo scene as the game builds it, with its
// interface drawn over the world. Run it under xvfb-run (or SDL_VIDEODRIVER=offscreen).
// usage: render_bench [--props N] [--frames N] [--shot-props FILE] [--shot-zoo FILE] [--shot-crowded FILE]
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "content/bootstrap.h"
#include "content/models/island.h"
#include "content/models/model_mesh.h"
#include "content/models/props.h"
#include "content/models/world.h"
#include "content/scenes.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/outside/outside_services.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/ui_system.h"

namespace lumora {
namespace {

constexpr int WIDTH = 540, HEIGHT = 960;
// The zoo's first seconds show its loading screen fading out; measure after it.
constexpr int WARM_UP = 20, ZOO_WARM_UP = 180;

// Both scenes that scatter props take their style from here, so their props differ in place, turn
// and size but not in colour.
PropStyle BenchProps() {
  PropStyle style;
  style.name = "Bench";
  style.foliage = models::Rgb(0x4FB548);
  style.foliageLight = models::Rgb(0x86D25A);
  style.pine = models::Rgb(0x2F8A55);
  style.trunk = models::Rgb(0x8B5A2B);
  style.rock = models::Rgb(0xA3A8AE);
  style.fence = models::Rgb(0xFFF6E6);
  style.blossoms = {models::Rgb(0xFF5A6E), models::Rgb(0xFFD93D), models::Rgb(0xFF8FD8)};
  return style;
}

// The zoo island's ground with props of every kind scattered over it, and a camera high above.
void BuildPropField(Scene& scene, int props) {
  const IslandStyle& island = ZooIsland();
  GameObject* ground = scene.Create("Island");
  models::AddRenderer(ground, models::SharedMesh("Bench/Island", [&] { return IslandMesh(island); }), false);
  const PropKind kinds[] = {PropKind::ROUND_TREE, PropKind::CONE_TREE, PropKind::PALM_TREE, PropKind::ACACIA_TREE,
                            PropKind::BUSH,       PropKind::ROCK,      PropKind::FLOWERS,   PropKind::FENCE};
  const PropStyle style = BenchProps();
  GameObject* field = scene.Create("Props");
  // The kinds come round in turn, so the mix is the same whatever the random draws are: 1000 props
  // give 125 of each kind. A count of zero or less leaves the field empty.
  for (int i = 0; i < props; ++i) {
    // A point on the ground plane: its y becomes the world's z in the call below, and the height
    // comes from GroundHeight.
    glm::vec2 at{Random::Range(-36.0f, 36.0f), Random::Range(-36.0f, 36.0f)};
    CreateProp(scene, kinds[i % 8], style, field, {at.x, GroundHeight(island, at), at.y}, Random::Range(0.0f, 360.0f),
               Random::Range(0.8f, 1.2f));
  }
  GameObject* eye = scene.Create("Main Camera");
  eye->tag = "MainCamera";
  // The height and the tilt belong together: 58 / tan(48°) is about 52, so from z = -52 the middle
  // of the view falls near the origin, the centre of the field. Changing one without the other
  // moves the props out of the middle.
  eye->transform.localPosition = {0, 58, -52};
  eye->transform.localRotation = glm::angleAxis(glm::radians(48.0f), glm::vec3(1, 0, 0));
  eye->AddComponent<Camera>()->fieldOfView = 50.0f;
}

// The zoo as the game builds it, with extra props of every kind crowded into the keeper's view.
void BuildZooWithExtraProps(Scene& scene, int props) {
  BuildZoo(scene);
  const IslandStyle& island = ZooIsland();
  const PropKind kinds[] = {PropKind::ROUND_TREE, PropKind::CONE_TREE, PropKind::PALM_TREE, PropKind::ACACIA_TREE,
                            PropKind::BUSH,       PropKind::ROCK,      PropKind::FLOWERS,   PropKind::FENCE};
  const PropStyle style = BenchProps();
  GameObject* field = scene.Create("ExtraProps");
  glm::vec3 start = ZooStartPosition();
  for (int i = 0; i < props; ++i) {
    // The area is lopsided on purpose of the view: 14 to either side of the start, but only 4
    // behind it in z and 30 ahead.
    glm::vec2 at{start.x + Random::Range(-14.0f, 14.0f), start.z + Random::Range(-4.0f, 30.0f)};
    CreateProp(scene, kinds[i % 8], style, field, {at.x, GroundHeight(island, at), at.y}, Random::Range(0.0f, 360.0f),
               Random::Range(0.5f, 0.9f));
  }
}

// The two times are averages over all measured frames, while the stats and the interface's draw
// calls are those of the last frame alone.
struct Run {
  double fps = 0;
  double msPerFrame = 0;
  RenderStats stats;
  int uiDrawCalls = 0;
};

// Draws warmUp frames untimed and then times the next ones as one span, so single slow frames show
// only through the average. It needs frames to be at least 1, which Main ensures, because the
// clock is started inside the loop.
Run Measure(Engine& engine, RenderSystem& render, UiSystem& ui, SDL_Window* window, int warmUp, int frames,
            const std::string& shot) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point start;
  for (int f = 0; f < warmUp + frames; ++f) {
    if (f == warmUp) {
      // GL commands are queued, so without this wait the warm-up's unfinished drawing would be
      // counted in the measured span.
      glFinish();
      start = Clock::now();
    }
    SDL_Event e;
    // Events are taken off the queue and dropped, so it doesn't fill up; closing the window
    // doesn't end the run.
    while (SDL_PollEvent(&e)) {
    }
    // The engine is handed the fixed step and not the time that really passed, so a slow machine
    // is asked for the same steps as a fast one.
    engine.Frame(engine.config().fixedDeltaTime);
    // The picture is taken before the swap, since the back buffer's contents are undefined after
    // it.
    if (f == warmUp + frames - 1) {
      glFinish();
      if (!shot.empty()) {
        std::string error;
        if (!render.WriteScreenshot(shot, error)) std::fprintf(stderr, "no screenshot: %s\n", error.c_str());
      }
    }
    SDL_GL_SwapWindow(window);
  }
  // The clock is read only once the last frames are really drawn, not merely queued.
  glFinish();
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // For example, 200 frames in 2.5 s give 80 fps and 12.5 ms per frame.
  return {frames / seconds, seconds * 1000.0 / frames, render.lastFrameStats(), ui.lastFrameDrawCalls()};
}

void Print(const char* label, const Run& run) {
  std::printf(
      "%-28s %7.1f fps  %6.2f ms/frame  world: %d draw calls, %d instances, %d triangles  interface: %d draw calls\n",
      label, run.fps, run.msPerFrame, run.stats.drawCalls, run.stats.instances, run.stats.triangles, run.uiDrawCalls);
}

// Returns 2 if SDL doesn't start, 3 without a window or context, and otherwise 0, however slow the
// frames were.
int Main(int argc, char** argv) {
  int props = 1000, frames = 200;
  std::string shotProps, shotZoo, shotCrowded;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the following argument and moves i past it. At the end of the line it gives an empty
    // string, which atoi reads as 0: a trailing --props means no props, and a trailing --frames is
    // raised to 1.
    auto next = [&] { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--props")
      props = std::atoi(next());
    else if (a == "--frames")
      frames = std::max(1, std::atoi(next()));
    else if (a == "--shot-props")
      shotProps = next();
    else if (a == "--shot-zoo")
      shotZoo = next();
    else if (a == "--shot-crowded")
      shotCrowded = next();
  }

  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 2;
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("render bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, WIDTH, HEIGHT,
                                        SDL_WINDOW_OPENGL);
  // A failed window leaves the context null too, so the one check below covers both.
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "no GL 3.3 core window: %s\n", SDL_GetError());
    return 3;
  }
  // With vertical sync on, the figures would show the display's refresh rate and not the
  // renderer's speed.
  SDL_GL_SetSwapInterval(0);
  std::printf("%s, %s, %s video\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)), SDL_GetCurrentVideoDriver());
  {
    // This inner scope destroys the engine and its systems before the GL context is deleted below.
    GameHooks hooks = MakeGameHooks();
    if (hooks.resetStatics) hooks.resetStatics();
    // A fixed seed makes the props fall alike from run to run, so that figures can be compared.
    Random::InitState(7);
    // The settings and services are declared before the engine that is given them, so they outlive
    // it.
    auto settings = StoredSettings::OpenInMemory();
    auto services = SimulatedServices::InMemory();
    Engine engine(*settings, services->view(), EngineConfig{.headless = false});
    engine.AddSystem(services.get());
    RenderSystem render(false);
    UiSystem ui(false);
    engine.AddSystem(&render);
    engine.AddSystem(&ui);

    const int fieldIndex = 90;
    engine.scenes().Register(fieldIndex, "PropField", [props](Scene& scene) { BuildPropField(scene, props); });
    engine.LoadSceneNow(fieldIndex);
    Run field = Measure(engine, render, ui, window, WARM_UP, frames, shotProps);
    Print(("props (" + std::to_string(props) + ")").c_str(), field);

    // The game's own scenes and bootstrap come in only after the prop field is measured, which
    // keeps them out of its figures.
    if (hooks.registerScenes) hooks.registerScenes(engine.scenes());
    if (hooks.bootstrap) hooks.bootstrap(engine);
    engine.LoadSceneNow(0);
    Print("zoo scene with its interface", Measure(engine, render, ui, window, ZOO_WARM_UP, frames, shotZoo));

    const int crowdedIndex = 91;
    engine.scenes().Register(crowdedIndex, "Zoo", [props](Scene& scene) { BuildZooWithExtraProps(scene, props); });
    engine.LoadSceneNow(crowdedIndex);
    Print(("zoo + " + std::to_string(props) + " props + interface").c_str(),
          Measure(engine, render, ui, window, WARM_UP, frames, shotCrowded));
    // The engine quits while its systems still exist, and the statics are reset only after that.
    engine.Quit();
    if (hooks.resetStatics) hooks.resetStatics();
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace
}  // namespace lumora

int main(int argc, char** argv) { return lumora::Main(argc, argv); }
