/*
 * Runs the feeding close-up as a phase machine stepped by Update. StartFilling records the
 * camera's pose and enters INIT_CAMERA, arrival at the waypoint leads to FEEDING, a full enclosure
 * to ENDING, and the return to the start to DISABLED. The food count lives in Enclos; rubbing only
 * calls its AddFood at a limited rate. The static `feeding` is set at the start and cleared at the
 * end only if it still names this feeder. Falling food pieces are for show and remove themselves.
 */
#include "zoo/food_filler.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/shared_state.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/outside/outside_services.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "tutorial/onboarding_manager.h"
#include "ui/world_label_fade.h"
#include "zoo/enclos.h"

namespace lumora {

Ref<FoodFiller> FoodFiller::feeding;
// The constant exists for its initialiser, which hands ResetStatics to SharedState during static
// initialisation.
[[maybe_unused]] const bool foodFillerResets = SharedState::Register(&FoodFiller::ResetStatics);

namespace {

// The camera looks along its +z with +y up.
glm::quat LookRotation(glm::vec3 from, glm::vec3 to) {
  // The second cross product makes up exactly perpendicular, so the three columns form a true
  // rotation. Coincident points have no direction and give the identity.
  glm::vec3 forward = to - from;
  if (glm::length(forward) < 1e-5f) return glm::quat(1, 0, 0, 0);
  forward = glm::normalize(forward);
  glm::vec3 up(0, 1, 0);
  // Looking almost straight up or down would leave the cross product with +y nearly zero in
  // length, so +z takes its place.
  if (std::abs(glm::dot(forward, up)) > 0.999f) up = glm::vec3(0, 0, 1);
  glm::vec3 right = glm::normalize(glm::cross(up, forward));
  glm::vec3 trueUp = glm::cross(forward, right);
  return glm::quat_cast(glm::mat3(right, trueUp, forward));
}

glm::quat RandomRotation() {
  return glm::quat(
      glm::radians(glm::vec3(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f))));
}

// A negative stamp means the event has not happened yet, so the first one needs no wait.
bool Elapsed(float last, float delay) { return last < 0.0f || static_cast<float>(Time::time()) - last > delay; }

}  // namespace

void FoodFiller::Awake() {
  if (Transform* parent = transform().parent()) enclosure = parent->gameObject()->GetComponent<Enclos>();
  if (!enclosure) enclosure = GetComponentInParent<Enclos>();

  // The scene's stand-in for the food gives way to the real food mesh.
  if (transform().childCount() > 0) lumora::Destroy(transform().GetChild(0)->gameObject());
  if (fullFoodTemplate) {
    GameObject* mesh = gameObject()->scene()->Instantiate(fullFoodTemplate, transform().position(),
                                                          transform().rotation(), gameObject());
    if (mesh) {
      mesh->transform.localPosition = INITIAL_FOOD_MESH_POSITION;
      if (enclosure) {
        enclosure->foodMesh = mesh;
        int maxFood = std::max(1, enclosure->GetMaxFoodCapacity());
        float ratio = static_cast<float>(enclosure->GetCurrentFood()) / static_cast<float>(maxFood);
        // Only the height follows the fill: 500 of 2000 gives 0.25, while an empty feeder keeps
        // the 0.05 floor.
        mesh->transform.localScale = {1.0f, std::max(Enclos::MIN_FOOD_MESH_SCALE, ratio), 1.0f};
      }
    }
  }

  lastFoodInstantiation = -1.0f;
  lastFoodIncrease = -1.0f;
  lastVibration = -1.0f;
  feedingPhase = FeedingPhase::DISABLED;
  _camera = Camera::main();
}

void FoodFiller::StartFilling() {
  if (!_camera) _camera = Camera::main();
  if (!_camera) return;
  Transform& cam = _camera->transform();
  initialCameraPosition = cam.position();
  initialCameraLocalPosition = cam.localPosition;
  initialCameraLocalRotation = cam.localRotation;
  feedingPhase = FeedingPhase::INIT_CAMERA;
  WorldLabelFade::HideLabelsFor(this);  // no pad's price floats in the feeder's close-up
  feeding = this;
}

void FoodFiller::Update() {
  if (feedingPhase == FeedingPhase::DISABLED) return;
  if (!_camera || !enclosure) return;
  switch (feedingPhase) {
    case FeedingPhase::INIT_CAMERA: UpdateInitCamera(); break;
    case FeedingPhase::FEEDING: UpdateFeeding(); break;
    case FeedingPhase::ENDING: UpdateEnding(); break;
    case FeedingPhase::DISABLED: break;
  }
}

void FoodFiller::CameraStep(glm::vec3 target) {
  Transform& cam = _camera->transform();
  glm::vec3 p = cam.position();
  glm::vec3 d = target - p;
  if (glm::length(d) < 1e-6f) return;
  // At 60 frames a second this moves about 0.27 units. The cap of 1 matters on slow frames: from
  // just over ARRIVAL_DISTANCE (0.5) away it overshoots by less than 0.5, so the camera still
  // lands in range instead of swinging back and forth.
  cam.SetPosition(p + glm::normalize(d) * std::clamp(CAMERA_SPEED * Time::deltaTime(), 0.0f, 1.0f));
}

void FoodFiller::UpdateInitCamera() {
  glm::vec3 waypoint = feedingCameraWaypoint ? feedingCameraWaypoint->transform.position() : transform().position();
  glm::vec3 lookAt = transform().position() + glm::vec3(0.0f, 1.5f, 0.0f);
  Transform& cam = _camera->transform();
  if (glm::distance(cam.position(), waypoint) > ARRIVAL_DISTANCE) {
    CameraStep(waypoint);
    cam.SetRotation(LookRotation(cam.position(), lookAt));
    return;
  }
  cam.SetPosition(waypoint);
  cam.SetRotation(LookRotation(waypoint, lookAt));
  if (mechanicCollider) mechanicCollider->SetEnabled(true);
  _camera->fieldOfView = FEEDING_CAMERA_FOV;
  if (OnboardingManager::instance) OnboardingManager::instance->ActivateFillFood();
  feedingPhase = FeedingPhase::FEEDING;
}

void FoodFiller::UpdateFeeding() {
  Input& input = Engine::Current().input();
  if (input.GetWorldPointer()) {
    Ray ray = _camera->ScreenPointToRay(input.pointerPosition());
    Physics::RaycastHit hit;
    int mask = Physics::GetMask({"FeederMechanic"});
    if (Physics::Raycast(ray, hit, std::numeric_limits<float>::infinity(), mask, true)) {
      // Pieces and food run on separate timers. AddFood is called at most 20 times a second, and
      // the vibration is nested so that it comes only with such a call.
      if (Elapsed(lastFoodInstantiation, DELAY_BETWEEN_FOOD_INSTANTIATIONS)) SpawnFoodPiece(hit.point);
      if (Elapsed(lastFoodIncrease, DELAY_BETWEEN_FOOD_INCREASE)) {
        enclosure->AddFood();
        lastFoodIncrease = static_cast<float>(Time::time());
        if (Elapsed(lastVibration, DELAY_BETWEEN_VIBRATIONS)) {
          HapticsService().LightTap();
          lastVibration = static_cast<float>(Time::time());
        }
      }
    }
  }
  // Tested even without a touch, so a feeder that is already full leaves on its first feeding
  // frame.
  if (enclosure->IsFullOfFood()) {
    // The wider view belongs to rubbing alone; the flight back is seen as the keeper sees it.
    _camera->fieldOfView = BASE_CAMERA_FOV;
    feedingPhase = FeedingPhase::ENDING;
  }
}

void FoodFiller::UpdateEnding() {
  Transform& cam = _camera->transform();
  if (glm::distance(cam.position(), initialCameraPosition) > ARRIVAL_DISTANCE) {
    CameraStep(initialCameraPosition);
    cam.SetRotation(LookRotation(cam.position(), transform().position()));
    return;
  }
  cam.localPosition = initialCameraLocalPosition;
  cam.localRotation = initialCameraLocalRotation;
  feedingPhase = FeedingPhase::DISABLED;
  WorldLabelFade::HideLabelsFor(nullptr);
  if (feeding.Get() == this) feeding.Reset();
  _camera->fieldOfView = BASE_CAMERA_FOV;
  // Called last, when the camera pose, phase and labels have already been restored.
  enclosure->EndFillingFood();
}

void FoodFiller::SpawnFoodPiece(glm::vec3 hitPoint) {
  lastFoodInstantiation = static_cast<float>(Time::time());
  if (!foodTemplate) return;
  float fillerHeight = transform().position().y;
  GameObject* piece =
      gameObject()->scene()->Instantiate(foodTemplate, {hitPoint.x, fillerHeight + 1.0f, hitPoint.z}, RandomRotation());
  if (!piece) return;
  auto* destroyer = piece->GetComponent<FoodInstanceDestroyer>();
  if (!destroyer) destroyer = piece->AddComponent<FoodInstanceDestroyer>();
  // The piece starts 1 unit above the feeder's origin and stops 0.08 above it, so the fall takes
  // about 0.43 s, well inside its 1.5 s life.
  destroyer->restHeight = fillerHeight + INITIAL_FOOD_MESH_POSITION.y;
}

void FoodInstanceDestroyer::Awake() { spawnTime = static_cast<float>(Time::time()); }

void FoodInstanceDestroyer::Update() {
  if (static_cast<float>(Time::time()) - spawnTime > timeToLive) {
    lumora::Destroy(gameObject());
    return;
  }
  glm::vec3 p = transform().position();
  if (p.y <= restHeight) return;
  // Speed grows before the move, and the max stops a long frame from carrying the piece below its
  // rest height.
  fallSpeed += FALL_GRAVITY * Time::deltaTime();
  p.y = std::max(restHeight, p.y - fallSpeed * Time::deltaTime());
  transform().SetPosition(p);
}

void FoodGeneratorTEST::Update() {
  if (!foodTemplate || !spawnPoint) return;
  if (lastTime >= 0.0f && static_cast<float>(Time::time()) - lastTime <= delay) return;
  lastTime = static_cast<float>(Time::time());
  gameObject()->scene()->Instantiate(foodTemplate, spawnPoint->transform.position(), RandomRotation());
}

}  // namespace lumora
