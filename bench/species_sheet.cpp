// A picture of every species model in a grid, in value order (elephant first, the cow among
// them), all in one pose, drawn by the game's renderer in a GL window and written as a PNG.
// Run it under xvfb-run -a (or SDL_VIDEODRIVER=offscreen).
// usage: species_sheet --out FILE [--pose idle|walk|run|sleep] [--time SECONDS] [--only NAME] [--marks]
//        species_sheet --pictures FILE  (the species' pictures side by side on panel colours, and
//                                        how long they take to render; no window needed)
#include <epoxy/gl.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "content/biome/hunt_marks.h"
#include "content/models/model_mesh.h"
#include "content/models/species_model.h"
#include "content/models/species_picture.h"
#include "platform/animation/animator.h"
#include "platform/app/window.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/outside/outside_services.h"
#include "platform/render/camera.h"
#include "platform/render/png_file.h"
#include "platform/render/render_system.h"
#include "platform/render/shapes.h"
#include "platform/store/stored_settings.h"
#include "player/ai_animal.h"

namespace lumora {
namespace {

constexpr int WIDTH = 1080, HEIGHT = 1920;  // the game's portrait frame
constexpr int COLUMNS = 4;
constexpr float SPACING_X = 3.2f, SPACING_Z = 3.6f;
constexpr float SHIFT = -0.6f;  // a little left, as they face right
constexpr float LIFT = 0.02f;   // everything stands on a ground just above the sea

// The state a pose plays, and the clip it shows.
struct Pose {
  const char* state;
  const char* clip;
};

// The hunt's marks on a model, all shown at once: its capture circle at the size its animal
// gives it, the sniper marker, the stun stars, and a smoke puff beside it.
void ShowMarks(Scene& scene, GameObject* model, ResourceType type) {
  GameObject* circle = CaptureCircle(scene, model, type);
  circle->transform.localScale = glm::vec3(AIAnimal::DEFAULT_CIRCLE_SCALE);
  for (GameObject* mark : {circle, SniperMarker(scene, model, type), StunFx(scene, model, type)}) mark->SetActive(true);
  SmokePuff(scene, model->transform.position() + glm::vec3(-1.2f, 0.0f, 0.0f), SmokePuffSize(type));
}

void BuildSheet(Scene& scene, std::vector<Animator*>& animators, const std::string& only, bool marks) {
  GameObject* ground = scene.Create("Ground");
  models::AddRenderer(
      ground, models::SharedMesh("Sheet/Ground", [] { return shapes::Disc(40.0f, models::Rgb(0x8BD16A), 32); }), false);
  int index = 0;
  for (ResourceType type : AllResourceTypes()) {
    if (!only.empty() && NameOf(type) != only) continue;
    GameObject* model = SpeciesModel(scene, type);
    if (!model) continue;
    int column = index % COLUMNS, row = index / COLUMNS;
    ++index;
    // Read left to right, front row first.
    model->transform.localPosition = {(static_cast<float>(column) - 1.5f) * SPACING_X + SHIFT, LIFT,
                                      static_cast<float>(row) * SPACING_Z};
    // Turned three quarters towards the camera, so both the face and the flank show.
    model->transform.localRotation = glm::angleAxis(glm::radians(125.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    animators.push_back(model->GetComponent<Animator>());
    if (marks) ShowMarks(scene, model, type);
  }
  GameObject* eye = scene.Create("Main Camera");
  eye->tag = "MainCamera";
  eye->transform.localPosition = {0.0f, 15.0f, -13.5f};
  eye->transform.localRotation = glm::angleAxis(glm::radians(36.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  eye->AddComponent<Camera>()->fieldOfView = 60.0f;
}

// Every species' picture in a grid of cells, each on one of the panels' colours in turn, so
// the outline can be judged on light and dark; prints the render time of the whole set.
int WritePictures(const std::string& path) {
  using Clock = std::chrono::steady_clock;
  constexpr int SIZE = SPECIES_PICTURE_SIZE, CELL = SIZE + 12, COLUMNS_ = 6;
  constexpr glm::vec3 PANELS[] = {
      {0.98f, 0.96f, 0.9f}, {0.24f, 0.32f, 0.52f}, {0.55f, 0.82f, 0.42f}, {0.97f, 0.7f, 0.3f}};
  std::vector<std::vector<uint8_t>> pictures;
  double firstMs = 0.0, againMs = 0.0;
  for (int pass = 0; pass < 6; ++pass) {
    pictures.clear();
    auto start = Clock::now();
    for (ResourceType type : AllResourceTypes())
      if (type != ResourceType::GOLD) pictures.push_back(RenderSpeciesPicture(type));
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (pass == 0)
      firstMs = ms;
    else if (pass == 1 || ms < againMs)
      againMs = ms;
  }
  const int count = static_cast<int>(pictures.size()), rows = (count + COLUMNS_ - 1) / COLUMNS_;
  const int width = COLUMNS_ * CELL, height = rows * CELL;
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3, 0);
  for (int i = 0; i < count; ++i) {
    const int cx = (i % COLUMNS_) * CELL, cy = (i / COLUMNS_) * CELL;
    const glm::vec3 panel = PANELS[(i + i / COLUMNS_) % 4];
    for (int y = 0; y < CELL; ++y)
      for (int x = 0; x < CELL; ++x) {
        glm::vec3 c = panel;
        const int px = x - 6, py = y - 6;
        if (px >= 0 && py >= 0 && px < SIZE && py < SIZE && !pictures[i].empty()) {
          const uint8_t* p = &pictures[i][(static_cast<size_t>(py) * SIZE + px) * 4];
          const float a = p[3] / 255.0f;
          c = glm::mix(c, glm::vec3(p[0], p[1], p[2]) / 255.0f, a);
        }
        unsigned char* o = &rgb[(static_cast<size_t>(cy + y) * width + cx + x) * 3];
        for (int k = 0; k < 3; ++k) o[k] = static_cast<unsigned char>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
      }
  }
  std::string error;
  if (!WritePngFile(path, width, height, rgb, error)) {
    std::fprintf(stderr, "no picture: %s\n", error.c_str());
    return 1;
  }
  std::printf(
      "%d pictures of %dx%d: %.1f ms the first time (their meshes built), %.1f ms again (the best of five): %s\n",
      count, SIZE, SIZE, firstMs, againMs, path.c_str());
  return 0;
}

int Main(int argc, char** argv) {
  CLI::App app{"species_sheet: every species model in one picture"};
  std::string out, pose = "idle";
  float time = 0.5f;
  std::string pictures;
  auto* outOption = app.add_option("--out", out, "the PNG to write");
  app.add_option("--pictures", pictures, "write the species' pictures side by side to this PNG instead")
      ->excludes(outOption);
  app.add_option("--pose", pose, "idle, walk, run or sleep")->check(CLI::IsMember({"idle", "walk", "run", "sleep"}));
  app.add_option("--time", time, "seconds into the pose's clip")->check(CLI::NonNegativeNumber);
  std::string only;
  app.add_option("--only", only, "one species, by its name (ELEPHANT...), seen close up");
  bool marks = false;
  app.add_flag("--marks", marks, "show the hunt's marks on every model, and a smoke puff beside it");
  CLI11_PARSE(app, argc, argv);
  if (!pictures.empty()) return WritePictures(pictures);
  if (out.empty()) {
    std::fprintf(stderr, "--out or --pictures is needed\n");
    return 2;
  }
  const Pose chosen = pose == "walk"    ? Pose{"Walk", "Walk"}
                      : pose == "run"   ? Pose{"Run", "Run"}
                      : pose == "sleep" ? Pose{"Sleep", "Sleep_death"}
                                        : Pose{"Idle", "Idle"};

  std::string windowError;
  std::unique_ptr<Window> window = Window::Create({WIDTH, HEIGHT, "species sheet"}, windowError);
  if (!window) {
    std::fprintf(stderr, "%s\n", windowError.c_str());
    return 3;
  }
  int status = 0;
  {
    Random::InitState(7);
    auto settings = StoredSettings::OpenInMemory();
    auto services = SimulatedServices::InMemory();
    Engine engine(*settings, services->view(), EngineConfig{.headless = false});
    engine.AddSystem(services.get());
    RenderSystem render(false);
    engine.AddSystem(&render);
    std::vector<Animator*> animators;
    engine.scenes().Register(0, "SpeciesSheet", [&](Scene& scene) {
      BuildSheet(scene, animators, only, marks);
      if (!only.empty()) {
        Transform& eye = scene.Find("Main Camera")->transform;
        eye.localPosition = {-1.5f * SPACING_X + SHIFT, 2.2f, -6.0f};
        eye.localRotation = glm::angleAxis(glm::radians(10.0f), glm::vec3(1.0f, 0.0f, 0.0f));
      }
    });
    engine.LoadSceneNow(0);
    engine.Frame(engine.config().fixedDeltaTime);
    // Every model jumps into the clip at the asked time; one more frame poses and draws them.
    for (Animator* animator : animators) {
      const AnimationClip* clip = animator->FindClip(chosen.clip);
      animator->Play(chosen.state, clip && clip->length > 0.0f ? time / clip->length : 0.0f);
      animator->SetBool("isDead", pose == "sleep");  // so that frames after this one keep the pose
    }
    window->PollEvents(engine.input());
    // The marks move and the puffs swell for a third of a second first.
    for (int i = 0; marks && i < 20; ++i) engine.Frame(engine.config().fixedDeltaTime);
    engine.Frame(engine.config().fixedDeltaTime);
    glFinish();
    std::string error;
    if (!render.WriteScreenshot(out, error)) {
      std::fprintf(stderr, "no picture: %s\n", error.c_str());
      status = 1;
    } else {
      std::printf("%zu species, pose %s at %.2f s: %s\n", animators.size(), pose.c_str(), time, out.c_str());
    }
    window->Swap();
    engine.Quit();
  }
  return status;
}

}  // namespace
}  // namespace lumora

int main(int argc, char** argv) { return lumora::Main(argc, argv); }
