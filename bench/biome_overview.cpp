// The hunting biomes as the game builds them: what a scene load costs (the build, then the
// walkable mesh built as the scene starts), the first and a second time (meshes shared by name
// are built only once), what the keeper's first view draws, and, with --overview, a picture of
// a biome from high above to check its layout.
// usage: biome_overview [--loads N]                          (all five biomes, timed headless)
//        biome_overview --overview FILE --scene 1..5 [--shot FILE]   (pictures; run under xvfb-run -a)
#include <epoxy/gl.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include "content/scenes.h"
#include "platform/engine/engine.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "zoo_run.h"

namespace lumora {
namespace {

using namespace bench;

struct Options {
  int loads = 3;
  int scene = 1;
  std::string overview;
  std::string shot;
};

constexpr SceneType BIOMES[] = {SceneType::SAVANA, SceneType::FOREST, SceneType::ARCTIC, SceneType::JUNGLE,
                                SceneType::JURASSIC};

// The build of the scene and the frames until its walkable mesh is in, in ms.
struct LoadCost {
  double buildMs = 0, meshMs = 0;
};

LoadCost Load(ZooRun& run, SceneType biome) {
  LoadCost cost;
  auto t0 = Clk::now();
  Engine::Current().LoadSceneNow(static_cast<int>(biome));
  cost.buildMs = MsSince(t0);
  t0 = Clk::now();
  const int applied = run.nav().stats().rebuildsApplied;
  run.StepUntil([&] { return run.nav().stats().rebuildsApplied > applied && NavMesh::HasMesh(); }, 600);
  cost.meshMs = MsSince(t0);
  return cost;
}

int Timed(const Options& options) {
  ZooRun run(EngineConfig{.headless = true}, false, nullptr);
  std::printf("biome loads, headless (build = the scene's objects; mesh = frames until the walkable mesh is in)\n");
  for (SceneType biome : BIOMES) {
    Engine::Current().LoadSceneNow(static_cast<int>(SceneType::ZOO));  // leave the biome
    run.Step(2);
    LoadCost first = Load(run, biome);
    LoadCost again;
    for (int i = 1; i < options.loads; ++i) {
      Engine::Current().LoadSceneNow(static_cast<int>(SceneType::ZOO));
      run.Step(2);
      again = Load(run, biome);
    }
    int objects = static_cast<int>(ActiveScene().FindObjectsOfType<MeshRenderer>(true).size());
    std::printf(
        "%-9s first load: build %6.1f ms + mesh %6.1f ms;  again: build %6.1f ms + mesh %6.1f ms;  %d renderers\n",
        SceneName(biome), first.buildMs, first.meshMs, again.buildMs, again.meshMs, objects);
  }
  return 0;
}

int Pictures(const Options& options) {
  std::unique_ptr<Window> window = OpenWindow("biome overview", "overview");
  if (!window) return 1;
  ZooRun run(EngineConfig{.headless = false}, true, window.get());
  const auto biome = static_cast<SceneType>(options.scene);
  Load(run, biome);
  run.Step(120);
  if (!options.shot.empty()) {
    run.ShootNextFrame(options.shot);
    run.Frame();
    PrintLastFrameDrawn(run, "keeper's view:");
  }
  Camera* camera = Camera::main();
  if (!camera) return 1;
  camera->transform().SetPosition({0.0f, 150.0f, -70.0f});
  camera->transform().SetRotation(glm::angleAxis(glm::radians(64.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  run.Frame();
  run.ShootNextFrame(options.overview);
  run.Frame();
  PrintLastFrameDrawn(run, "from above:");
  std::printf("overview of %s in %s\n", SceneName(biome), options.overview.c_str());
  return 0;
}

int Main(int argc, char** argv) {
  Options options;
  CLI::App app{"biome_overview: each biome's load timed, or one biome drawn from high above"};
  app.add_option("--loads", options.loads, "loads of each biome timed")->check(CLI::PositiveNumber);
  app.add_option("--scene", options.scene, "the biome drawn: 1 savanna .. 5 jurassic")->check(CLI::Range(1, 5));
  app.add_option("--overview", options.overview, "draw the biome from above to this PNG");
  app.add_option("--shot", options.shot, "and the keeper's first view to this PNG")->needs("--overview");
  CLI11_PARSE(app, argc, argv);
  return options.overview.empty() ? Timed(options) : Pictures(options);
}

}  // namespace
}  // namespace lumora

int main(int argc, char** argv) { return lumora::Main(argc, argv); }
