/*
 * Turns a drag on the screen into an aim point near the hunted animal and, when the finger lifts,
 * into one dart whose flight and outcome end the hunt. InitAimingSystem must run at the start of
 * each hunt, since it clears `shooting`, which otherwise keeps Update idle after a shot. Update
 * feeds the drag into `delta` and turns the camera; Shoot then settles by raycast what is hit,
 * before the dart moves. ThrowDart plays that result out over several frames and hands control
 * back through PlayerManager::EndHuntingPhase.
 */
#include "player/player_aiming_manager.h"

#include "ui/audio_manager.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "core/game_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/outside/haptics.h"
#include "platform/outside/outside_services.h"
#include "platform/render/camera.h"
#include "player/ai_animal.h"
#include "player/animal_animator.h"
#include "player/player_hunting_manager.h"
#include "player/player_manager.h"

namespace lumora {
namespace {

// Limits the size and keeps the sign: -5 with a limit of 4 gives -4.
float Clamped(float value, float limit) { return std::copysign(std::min(std::abs(value), limit), value); }

// Lands exactly on `to` once the rest is no longer than maxStep, so a mover never overshoots; the
// 1e-6 test also keeps a zero length out of the division.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
  glm::vec3 way = to - from;
  float length = glm::length(way);
  if (length <= maxStep || length < 1e-6f) return to;
  return from + way / length * maxStep;
}

}  // namespace

// A null target leaves the aim points as they were, and Update then returns at once.
void PlayerAimingManager::InitAimingSystem(AIAnimal* aimingTarget) {
  targetTransform = aimingTarget;
  shooting = false;
  pressed = false;
  huntStartFrame_ = Time::frameCount();
  if (aimingTarget) {
    initialAimingTarget = aimingTarget->transform().position() + glm::vec3(0.0f, AIM_HEIGHT, 0.0f);
    realAimingTarget = initialAimingTarget;
  }
  delta = glm::vec3(0.0f);
  glm::vec2 screen = Camera::ViewportSize();
  // World units per pixel, so a drag feels the same at any resolution. On a 1080 pixel wide view
  // this is 30 / 1080 = 0.028, and MAX_X_DELTA of 4 is reached after 144 pixels.
  DELTA_FACTOR_X = 1.0f / screen.x * DELTA_FACTOR;
  DELTA_FACTOR_Y = 1.0f / screen.y * DELTA_FACTOR;
  if (playerCamera) playerCamera->fieldOfView = AIMING_CAMERA_FOV;
}

void PlayerAimingManager::Update() {
  if (shooting || !targetTransform) return;
  // 1. The aim follows a moving animal.
  initialAimingTarget = targetTransform->transform().position() + glm::vec3(0.0f, AIM_HEIGHT, 0.0f);

  // 2. The drag from the aiming touch-down moves the aim, up to a few units either way. The
  // touch that started the hunt is not an aiming touch.
  Input& input = Engine::Current().input();
  // PlayerHuntingManager::Update reads the same touch-down, so without this test the tap on the
  // animal could also count as the start of a drag.
  const bool ownFrame = Time::frameCount() != huntStartFrame_;
  if (ownFrame && input.GetWorldPointerDown()) {
    pressed = true;
    initialClicPosition = input.pointerPosition();
  } else if (pressed && input.GetWorldPointer()) {
    glm::vec2 drag = input.pointerPosition() - initialClicPosition;
    // Measured from the touch-down point, not added up frame by frame. Once the finger is up,
    // delta keeps its last value, so the shot goes where the drag left the aim.
    delta = {Clamped(drag.x * DELTA_FACTOR_X, MAX_X_DELTA), Clamped(drag.y * DELTA_FACTOR_Y, MAX_Y_DELTA), 0.0f};
  }

  // 3.-4. The screen centre is the aim.
  const Transform* frame = playerBody ? &playerBody->transform : &transform();
  // The offset runs along the body's right and up axes rather than the camera's, which turns with
  // the aim itself.
  realAimingTarget = initialAimingTarget + frame->right() * delta.x + frame->up() * delta.y;
  if (playerCamera) playerCamera->transform().LookAt(realAimingTarget);

  // Lifting the finger fires along the look just taken.
  if (pressed && input.GetWorldPointerUp()) {
    // Runs after LookAt, so the shot uses this frame's camera direction.
    Shoot();
    pressed = false;
  }
}

void PlayerAimingManager::Shoot() {
  // 1.-2.
  shooting = true;
  Ref<AIAnimal> animal = targetTransform;
  if (animal) animal->LockAnimal();
  if (!playerCamera) return;
  Transform& cam = playerCamera->transform();
  const glm::vec3 origin = cam.position();
  const glm::vec3 forward = cam.forward();

  // 3.-4. Whatever animal part the ray meets, the hunted animal is the one put to sleep.
  Physics::RaycastHit hit;
  // The mask holds animal parts alone, so scenery in front of an animal doesn't stop this ray.
  // Ground and scenery are tried only when it misses, and then no further than MAX_DART_RANGE.
  bool anyHit = Physics::Raycast(origin, forward, hit, std::numeric_limits<float>::infinity(), 1 << Layer::AnimalPart);
  const bool isHit = anyHit;
  if (!anyHit) {
    hit = {};
    anyHit = Physics::Raycast(origin, forward, hit, MAX_DART_RANGE, (1 << Layer::Default) | (1 << Layer::Walkable));
  }

  // 5.-7.
  const glm::vec3 start = origin + forward * DART_START_DISTANCE;
  // An up vector parallel to the view direction gives no usable rotation, so a nearly vertical
  // shot takes z as up instead of y.
  const glm::quat pointing = glm::quatLookAtLH(
      forward, std::abs(forward.y) > 0.9999f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f));
  GameObject* dart = nullptr;
  if (dartTemplate) dart = Instantiate(dartTemplate, start, pointing);
  if (!dart) {
    dart = gameObject()->scene()->Create("Dart");
    dart->transform.localPosition = start;
    dart->transform.localRotation = pointing;
  }
  if (sniperCanvas) sniperCanvas->SetActive(false);
  // anyHit tells the routine whether hit.point can be used, and isHit whether an animal was met: a
  // dart that lands on the ground has the first without the second.
  dartRoutine_ = StartRoutine(ThrowDart(dart, hit, anyHit, animal, isHit));
}

Routine PlayerAimingManager::ThrowDart(Ref<GameObject> dart, Physics::RaycastHit hit, bool anyHit, Ref<AIAnimal> animal,
                                       bool isHit) {
  // 1.-2.
  HapticsService().LightTap();
  if (AudioManager::instance) AudioManager::instance->Play(THROW_SOUND);
  glm::vec3 target{0.0f};
  // With nothing hit, the dart flies 8 units on from its start, which is 1 unit ahead of the
  // camera; at 6 units per second that takes about 1.3 seconds.
  if (anyHit)
    target = hit.point;
  else if (dart && playerCamera)
    target = dart->transform.position() + playerCamera->transform().forward() * MAX_DART_RANGE;

  // 3. The camera rides behind the dart; this comes after the frame tick's camera drift.
  while (dart && glm::distance(dart->transform.position(), target) > DART_ARRIVAL_DISTANCE) {
    Transform& t = dart->transform;
    // At 60 frames per second a step is 6 / 60 = 0.1 units.
    t.SetPosition(MoveTowards(t.position(), target, DART_SPEED * Time::deltaTime()));
    t.localRotation = t.localRotation * glm::quat(glm::radians(DART_ROTATION_SPEED * transform().forward()));
    if (playerCamera) {
      Transform& cam = playerCamera->transform();
      cam.SetPosition(t.position() - t.forward() * CAMERA_BEHIND_DART + glm::vec3(0.0f, CAMERA_ABOVE_DART, 0.0f));
      cam.LookAt(t.position());
    }
    co_await EndOfFrame();
  }

  // 4.-5.
  if (dart) Destroy(dart.Get());
  if (isHit && animal) {
    if (AudioManager::instance) AudioManager::instance->Play(HIT_SOUND);
    // Takes away the circle and button too, before Stun puts the animal to sleep.
    if (playerHuntingManager) playerHuntingManager->RemoveTargetableAnimal(animal.Get());
    animal->Stun();
    float sleep = 0.0f;
    if (AnimalAnimator* animator = animal->animalAnimator.Get())
      sleep = animator->GetDeathAnimationDuration(animal->GetAnimalType());
    // A clip of 2 seconds holds the view for 2.5; without an animator only the 0.5 remains.
    co_await WaitForSeconds(sleep + SLEEP_SETTLE_SECONDS);
  } else if (animal) {
    // Undoes the LockAnimal call in Shoot, as a missed animal stays awake.
    animal->UnlockAnimal();
  }

  // 6.
  if (playerCamera) playerCamera->fieldOfView = BASE_CAMERA_FOV;
  // Reached after a hit, a miss or the loss of the animal, so the keeper gets control back in each
  // case.
  if (playerManager) playerManager->EndHuntingPhase();
  dartRoutine_ = {};
}

}  // namespace lumora
