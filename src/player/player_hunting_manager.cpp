/*
 * Keeps the set of animals that may be tapped, starts a hunt from a tap on one of them and moves
 * the camera between its place behind the keeper and the catch view. HuntingZone's trigger
 * contacts fill and drain the set, and the tap is checked against it. StartHunting empties the set
 * and hands the aim to PlayerAimingManager, ManageHunting drifts the camera while the hunt lasts,
 * and EndHunting starts the glide back. That glide finishes by switching the zone's trigger off
 * and on, which fills the set again.
 */
#include "player/player_hunting_manager.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "core/game_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "player/ai_animal.h"
#include "player/player_aiming_manager.h"
#include "player/player_mover.h"
#include "tutorial/onboarding_manager.h"

namespace lumora {

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

glm::vec3 Raised(const Transform& t, float height) { return t.position() + glm::vec3(0.0f, height, 0.0f); }

// The collider's own object must be on the Animal layer, while the AIAnimal may sit on a parent;
// gives null for anything else.
AIAnimal* AnimalOf(Collider& other) {
  if (!other.gameObject() || other.gameObject()->layer != Layer::Animal) return nullptr;
  return other.GetComponentInParent<AIAnimal>();
}

}  // namespace

void PlayerHuntingManager::Awake() {
  // The rest pose CameraReturn steers for, so it has to be taken before a hunt moves the camera.
  if (playerCamera) initialLocalCameraPosition = playerCamera->transform().localPosition;
  // Aiming runs only while a hunt does.
  if (playerAimingManager) playerAimingManager->SetEnabled(false);
}

// ---- the targetable set --------------------------------------------------------------------

bool PlayerHuntingManager::IsTargetable(const AIAnimal* animal) const {
  // False for null, which lets TryStartHuntAtTouch pass on its lookup unchecked.
  return animal && std::any_of(targetableAnimals.begin(), targetableAnimals.end(),
                               [animal](const Ref<AIAnimal>& a) { return a.Get() == animal; });
}

void PlayerHuntingManager::OnAnimalEnterZone(Collider& other) {
  AIAnimal* animal = AnimalOf(other);
  // A sleeping animal is collected by walking into it, never hunted again.
  if (!animal || animal->isStunned) return;
  // An animal can report more than one contact, so it is added only when absent.
  if (!IsTargetable(animal)) targetableAnimals.emplace_back(animal);
  animal->EnableCircle();
  animal->ShowSniperButton();
}

void PlayerHuntingManager::OnAnimalExitZone(Collider& other) {
  if (AIAnimal* animal = AnimalOf(other)) RemoveTargetableAnimal(animal);
}

void PlayerHuntingManager::RemoveTargetableAnimal(AIAnimal* animal) {
  if (!animal) return;
  // Also sweeps out references whose animal is gone. The circle and button below are switched off
  // even if the animal wasn't in the set.
  std::erase_if(targetableAnimals, [animal](const Ref<AIAnimal>& a) { return !a || a.Get() == animal; });
  animal->DisableCircle();
  animal->HideSniperButton();
}

void PlayerHuntingManager::EmptyTargetableAnimals() {
  for (const Ref<AIAnimal>& a : targetableAnimals) {
    if (!a) continue;
    a->DisableCircle();
    a->HideSniperButton();
  }
  targetableAnimals.clear();
}

// ---- the tap -------------------------------------------------------------------------------

void PlayerHuntingManager::Update() {
  Input& input = Engine::Current().input();
  if (input.GetWorldPointerDown()) TryStartHuntAtTouch(input.pointerPosition());
}

void PlayerHuntingManager::TryStartHuntAtTouch(glm::vec2 screenPoint) {
  Camera* camera = Camera::main();
  if (!camera) return;
  Physics::RaycastHit hit;
  // Only animal parts can stop the ray, so a tap also reaches an animal standing behind scenery.
  if (!Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, std::numeric_limits<float>::infinity(),
                        1 << Layer::AnimalPart))
    return;
  AIAnimal* animal = hit.collider ? hit.collider->GetComponentInParent<AIAnimal>() : nullptr;
  if (IsTargetable(animal)) animal->StartHunting();
}

// ---- the hunt ------------------------------------------------------------------------------

void PlayerHuntingManager::StartHunting(AIAnimal* target) {
  if (!target) return;
  // 1.-3.
  if (IsRoutineRunning(cameraReturnRoutine)) StopRoutine(cameraReturnRoutine);
  // Forgets the old return, so IsCameraReturning doesn't report it during the new hunt.
  cameraReturnRoutine = {};
  EmptyTargetableAnimals();
  Show(sniperCanvas, true);
  // 4.-5.
  if (playerMover) {
    playerMover->ResetAnimationVelocity();
    playerMover->controlsEnabled = false;
    playerMover->LookAtAnimal(target->transform());
  }
  animalToTarget = target;
  // 6.
  if (playerCamera) {
    Transform& cam = playerCamera->transform();
    // The position comes first because LookAt works out the direction from where the camera
    // stands.
    if (cameraCatchViewPosition) cam.SetPosition(cameraCatchViewPosition->transform.position());
    cam.LookAt(Raised(target->transform(), AIM_HEIGHT));
  }
  // 7.
  if (playerAimingManager) {
    playerAimingManager->SetEnabled(true);
    playerAimingManager->InitAimingSystem(target);
  }
  // 8.
  if (OnboardingManager::instance) OnboardingManager::instance->TriggerElephantCatchHunting();
}

// PlayerManager calls this on each tick of the hunting phase. It moves the camera but doesn't turn
// it; the turning is left to PlayerAimingManager::Update.
void PlayerHuntingManager::ManageHunting() {
  if (!animalToTarget) return;
  if (playerMover) playerMover->LookAtAnimal(animalToTarget->transform());
  if (!playerCamera || !cameraCatchViewPosition) return;
  glm::vec3 forward = body ? body->transform.forward() : transform().forward();
  glm::vec3 goal = cameraCatchViewPosition->transform.position() + forward * CATCH_VIEW_FORWARD_OFFSET;
  Transform& cam = playerCamera->transform();
  glm::vec3 at = cam.position();
  // Covers a share of the remaining way, so the camera slows as it nears the goal: at 60 frames
  // per second the share is 2 / 60, or 0.1 units when 3 remain. The cap of 1 stops a frame longer
  // than half a second from overshooting.
  if (glm::distance(at, goal) > CAMERA_ARRIVAL_DISTANCE)
    cam.SetPosition(at + (goal - at) * std::min(1.0f, CAMERA_SPEED_FACTOR * Time::deltaTime()));
}

void PlayerHuntingManager::EndHunting() {
  Show(sniperCanvas, false);
  // PlayerManager ends a hunt twice, in EndHuntingPhase and on its next tick, so two returns can
  // run together. Each gets its own number, and the id kept here belongs to the newer one.
  cameraReturnRoutine = StartRoutine(CameraReturn(++cameraReturnCount_));
  animalToTarget.Reset();
  if (playerMover) playerMover->controlsEnabled = true;
  if (playerAimingManager) playerAimingManager->SetEnabled(false);
  // The animals still in the zone come back through the trigger reset at the end of the return.
  targetableAnimals.clear();
}

Routine PlayerHuntingManager::CameraReturn(int returnNumber) {
  while (playerCamera) {
    Transform& cam = playerCamera->transform();
    if (glm::distance(cam.localPosition, initialLocalCameraPosition) <= CAMERA_ARRIVAL_DISTANCE) break;
    // Adds the local offset without any rotation, so it agrees with the local distance test above
    // as long as the camera's parent is this object, unrotated and unscaled. PlayerMover turns
    // only its holder when it faces a direction.
    glm::vec3 rest = transform().position() + initialLocalCameraPosition;
    glm::vec3 at = cam.position();
    cam.SetPosition(at + (rest - at) * std::min(1.0f, CAMERA_SPEED_FACTOR * Time::deltaTime()));
    cam.LookAt(body ? body->transform.position() : transform().position());
    co_await EndOfFrame();
  }
  // Runs even with no camera, because the set was cleared in EndHunting and needs the fresh
  // contacts.
  co_await TriggerReset();
  // An older return that finishes first must not wipe the id of the one still running.
  if (returnNumber == cameraReturnCount_) cameraReturnRoutine = {};
}

// Animals standing in the zone enter it afresh and become targetable again.
Routine PlayerHuntingManager::TriggerReset() {
  if (!triggerCollider) co_return;
  triggerCollider->SetEnabled(false);
  // The collider stays off until the frame ends, so that the contacts are dropped before it comes
  // back on.
  co_await EndOfFrame();
  // Checked again because the collider may have been destroyed during the wait.
  if (triggerCollider) triggerCollider->SetEnabled(true);
}

// ---- the zone ------------------------------------------------------------------------------

void HuntingZone::OnTriggerEnter(Collider& other) {
  // Contacts of other kinds are passed on as well; AnimalOf sorts them out.
  if (huntingManager) huntingManager->OnAnimalEnterZone(other);
}

void HuntingZone::OnTriggerExit(Collider& other) {
  if (huntingManager) huntingManager->OnAnimalExitZone(other);
}

}  // namespace lumora
