// The hunt's looks in a real savanna, drawn to PNGs for a look: the keeper with his rifle, the
// view from the catch-view point at an animal five units ahead, the same through the scope
// overlay, the camera riding behind a flying dart, and the dart and the rifle close up.
// usage: xvfb-run -a hunt_looks [--out DIR] [--lang CODE]
#include <epoxy/gl.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "content/biome/hunt_looks.h"
#include "content/interface/scope_overlay.h"
#include "core/loading_screen_manager.h"
#include "localization/i18n.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "player/ai_animal.h"
#include "zoo_run.h"

namespace lumora {
namespace {

using namespace bench;

void Look(Transform& camera, glm::vec3 from, glm::vec3 at) {
  camera.SetPosition(from);
  // quatLookAt turns -z towards the direction; the camera looks along +z.
  camera.SetRotation(glm::quatLookAt(glm::normalize(from - at), glm::vec3(0.0f, 1.0f, 0.0f)));
}

int Main(int argc, char** argv) {
  std::string out = "/tmp/huntlook-shots";
  CLI::App app{"hunt_looks: the hunt's overlay, dart, rifle and catch view in the savanna, as PNGs"};
  std::string lang;
  app.add_option("--out", out, "folder of the pictures");
  app.add_option("--lang", lang, "the language of the texts (a code: fr, ru, ...)");
  CLI11_PARSE(app, argc, argv);

  std::unique_ptr<Window> window = OpenWindow("hunt looks", "hunt looks");
  if (!window) return 1;
  ZooRun run(EngineConfig{.headless = false}, true, window.get());
  // After the run has reset the game's statics, the override among them.
  if (!lang.empty() && !I18N::SetLanguageOverride(lang)) std::printf("no texts in %s, English instead\n", lang.c_str());
  // Through the zoo, as a player comes: the game is ready by then.
  if (!run.LoadZoo()) return 1;
  Engine::Current().LoadSceneNow(static_cast<int>(SceneType::SAVANA));
  // The animals come once the walkable mesh is in.
  if (!run.StepUntil([] { return !ActiveScene().FindObjectsOfType<AIAnimal>().empty(); }, 1200)) {
    std::printf("no animal in the savanna\n");
    return 1;
  }
  run.StepUntil([] { return !LoadingScreenManager::instance || !LoadingScreenManager::instance->isShown(); }, 1800);
  run.Step(60);
  Scene& scene = ActiveScene();
  GameObject* keeper = scene.Find("Player");
  Camera* camera = Camera::main();
  if (!keeper || !camera) return 1;
  GameObject* holder = keeper->transform.Find("Holder")->gameObject();
  BuildSniperRifle(holder);
  GameObject* point = BuildCatchViewPoint(keeper);
  BuildHuntingZone(keeper);
  GameObject* overlay = BuildScopeOverlay(scene);
  auto shoot = [&](const char* name) {
    run.ShootNextFrame(out + "/" + name);
    run.Frame();
    std::printf("%s/%s\n", out.c_str(), name);
  };
  run.Step(2);
  shoot("keeper.png");
  // The rifle in the keeper's hand, from ahead on his right.
  {
    camera->fieldOfView = 35.0f;
    const glm::quat facing = holder->transform.rotation();
    const glm::vec3 hand = keeper->transform.position() + glm::vec3(0.0f, 0.75f, 0.0f);
    Look(camera->transform(), hand + facing * glm::vec3(2.2f, 0.5f, 1.8f), hand);
    shoot("rifle.png");
  }

  // The nearest animal, five units ahead of the keeper, the keeper facing it.
  AIAnimal* animal = nullptr;
  for (AIAnimal* a : scene.FindObjectsOfType<AIAnimal>())
    if (!animal || glm::distance(a->transform().position(), keeper->transform.position()) <
                       glm::distance(animal->transform().position(), keeper->transform.position()))
      animal = a;
  if (!animal) return 1;
  animal->LockAnimal();
  const glm::vec3 target = animal->transform().position();
  glm::vec3 toward = target - keeper->transform.position();
  toward.y = 0.0f;
  toward = glm::normalize(toward);
  keeper->transform.SetPosition(target - toward * 5.0f);
  holder->transform.SetRotation(glm::angleAxis(std::atan2(toward.x, toward.z), glm::vec3(0.0f, 1.0f, 0.0f)));
  run.Step(1);
  camera->fieldOfView = 80.0f;
  const glm::vec3 aim = animal->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
  Look(camera->transform(), point->transform.position(), aim);
  shoot("catch_view.png");
  overlay->SetActive(true);
  Look(camera->transform(), point->transform.position(), aim);
  shoot("scope.png");
  // The camera's goal while the hunt runs: 1.5 units further along the keeper's facing.
  Look(camera->transform(), point->transform.position() + toward * 1.5f, aim);
  shoot("scope_drifted.png");
  overlay->SetActive(false);

  // The dart halfway, the camera 2.5 behind it and 1 above, looking at it.
  GameObject* dart = BuildDart(scene);
  const glm::vec3 from = point->transform.position() + toward * 1.5f;
  const glm::vec3 at = glm::mix(from, aim, 0.45f);
  const glm::vec3 forward = glm::normalize(aim - from);
  dart->transform.SetPosition(at);
  dart->transform.SetRotation(glm::quatLookAt(-forward, glm::vec3(0.0f, 1.0f, 0.0f)));
  Look(camera->transform(), at - forward * 2.5f + glm::vec3(0.0f, 1.0f, 0.0f), at);
  shoot("dart_flight.png");

  // Close up: the dart from its side, the rifle in the keeper's hand.
  camera->fieldOfView = 30.0f;
  const glm::vec3 side = glm::normalize(glm::cross(forward, glm::vec3(0.0f, 1.0f, 0.0f)));
  Look(camera->transform(), at + side * 1.9f + glm::vec3(0.0f, 0.35f, 0.0f), at);
  shoot("dart_close.png");
  Destroy(dart);

  return 0;
}

}  // namespace
}  // namespace lumora

int main(int argc, char** argv) { return lumora::Main(argc, argv); }
