/*
 * Runs a wild animal as a small state machine whose current state decides where it goes next.
 * Update and the trigger callbacks ask DefineNextDestination for a point and pass it to
 * SetDestination, which runs one Move routine at a time. Trigger contact with the keeper starts
 * the flight, and a delayed routine ends it. SetLocked stops every routine before it changes the
 * state, so no earlier walk or calm-down can act on a locked animal. Once stunned, the animal is
 * caught by the next trigger entry on the player layer, then shrinks and destroys itself.
 */
#include "player/ai_animal.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "core/game_names.h"
#include "platform/animation/particle_burst.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/outside/haptics.h"
#include "platform/outside/outside_services.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "player/animal_animator.h"
#include "player/player_manager.h"
#include "player/player_mover.h"
#include "tutorial/onboarding_manager.h"

namespace lumora {
namespace {

float Now() { return static_cast<float>(Time::time()); }
float HorizontalDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
bool OnLayer(const Collider& c, int layer) { return c.gameObject() && c.gameObject()->layer == layer; }
void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// ---- creation and the frame ---------------------------------------------------------------

void AIAnimal::Start() {
  // 1.
  INITIAL_POSITION = transform().position();
  agent = GetComponent<NavMeshAgent>();
  animalAnimator = GetComponent<AnimalAnimator>();
  playerManager = FindObjectOfType<PlayerManager>();
  // 2.-3.
  animalState = AnimalState::WANDERING;
  if (agent) agent->speed = WALK_SPEED;
  lastMoveTime = Now();
  DrawDelay();
  // 4.
  if (mainTransform) {
    float yaw = Random::Range(-180.0f, 180.0f);
    // The random yaw is multiplied on the left, so it turns the model about its parent's vertical
    // axis and keeps whatever tilt the model already had. It comes before the collider is baked,
    // so that the baked pose includes the turn.
    mainTransform->transform.localRotation =
        glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)) * mainTransform->transform.localRotation;
  }
  // 5.-7.
  RecomputeMeshCollider();
  if (captureCircle) captureCircle->transform.localScale = glm::vec3(DEFAULT_CIRCLE_SCALE);
  // Set last, because OnTriggerEnter ignores contacts until the agent, the manager and the
  // collider have been set up.
  initialized = true;
}

void AIAnimal::DrawDelay() { delayBetweenMoves = Random::Range(MIN_DELAY_BETWEEN_MOVES, MAX_DELAY_BETWEEN_MOVES); }

void AIAnimal::Update() {
  // 1.
  if (animalAnimator && agent) animalAnimator->Speed = glm::length(agent->velocity());
  switch (animalState) {
    case AnimalState::FLEEING:  // 2.
      // Asked for every frame but not forced, so a new flight point is taken only once the
      // previous run has ended. The keeper's position is read afresh each time.
      SetDestination(DefineNextDestination(), false);
      break;
    case AnimalState::WANDERING:  // 3.
      // The delay counts from the last request, not from arrival. If the earlier walk is still
      // under way the request is dropped, yet the timer restarts and a new delay is drawn.
      if (Now() > lastMoveTime + delayBetweenMoves) {
        SetDestination(DefineNextDestination(), false);
        lastMoveTime = Now();
        DrawDelay();
      }
      break;
    case AnimalState::LOCKED:  // 4.
      // Leaves before the turn below, so a locked animal's model keeps its heading.
      return;
  }
  // 5.
  TurnTowardPath();
}

// The model turns smoothly toward the path's next corner, faster at lower frame rates.
void AIAnimal::TurnTowardPath() {
  // The second corner is read below, so a path needs at least two.
  if (!mainTransform || !agent || agent->corners().size() <= 1) return;
  Transform& model = mainTransform->transform;
  glm::vec3 forward = model.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  glm::vec3 p = model.position() + forward;
  glm::vec3 c = agent->corners()[1];
  // The aim point starts one unit ahead of the model and moves toward the corner by the frame time
  // as a fraction: at 0.02 s it covers 2% of the way, so a distant corner turns the model faster
  // than a near one.
  glm::vec3 look = p + (c - p) * Time::deltaTime();
  glm::vec3 flat = look - model.position();
  flat.y = 0.0f;
  // Without a horizontal direction there is no heading to compute, so the model keeps its
  // rotation.
  if (glm::length(flat) < 1e-5f) return;
  model.SetRotation(glm::angleAxis(std::atan2(flat.x, flat.z), glm::vec3(0.0f, 1.0f, 0.0f)));
}

// ---- where to ------------------------------------------------------------------------------

glm::vec3 AIAnimal::DefineNextDestination() {
  // Every branch returns a point already fitted to the walkable mesh. The result depends on
  // animalState, so callers that change the state must do so before calling this.
  glm::vec3 here = transform().position();
  switch (animalState) {
    case AnimalState::FLEEING: {
      glm::vec3 keeper = playerToFlee ? playerToFlee->transform.position() : here;
      // Only the horizontal offset counts. With the keeper at (0, 0, 0) and the animal at (3, 0,
      // 4), the direction is (0.6, 0, 0.8) and the point asked for is (7.5, 0, 10).
      glm::vec3 away = here - glm::vec3(keeper.x, here.y, keeper.z);
      away.y = 0.0f;
      // With no keeper, or one exactly above or below, the offset is zero and normalizing it would
      // give NaN, so a fixed direction stands in.
      if (glm::length(away) < 1e-5f) away = glm::vec3(0.0f, 0.0f, 1.0f);
      return NearestWalkablePoint(here + FLEEING_MOVE_DISTANCE * glm::normalize(away));
    }
    case AnimalState::WANDERING: {
      // A uniform point of the unit disc, scaled by a distance drawn in [1, 5]: at most 5 units
      // from the spawn point.
      float angle = Random::Range(0.0f, 2.0f * 3.14159265f);
      // The square root spreads the points evenly over the disc's area; a plain random radius
      // would crowd them at the centre. A draw of 0.25 gives radius 0.5, and with r = 4 the point
      // lies 2 units from the spawn point.
      float radius = std::sqrt(Random::Value());
      glm::vec2 u(std::cos(angle) * radius, std::sin(angle) * radius);
      float r = Random::Range(WANDER_MOVE_MIN_DISTANCE, WANDER_MOVE_MAX_DISTANCE);
      return NearestWalkablePoint(INITIAL_POSITION + glm::vec3(u.x * r, 0.0f, u.y * r));
    }
    case AnimalState::LOCKED: break;
  }
  // A locked animal is sent to where it already stands, which replaces the agent's former target.
  return NearestWalkablePoint(here);
}

// When nothing walkable lies within the search distance, the animal's own position is returned, so
// the request becomes a walk of no length.
glm::vec3 AIAnimal::NearestWalkablePoint(glm::vec3 point) const {
  NavMeshHit hit;
  if (NavMesh::SamplePosition(point, hit, WALKABLE_SEARCH_DISTANCE, ALL_AREAS)) return hit.position;
  return transform().position();
}

// A forced request replaces the walk under way; otherwise one under way is finished first.
void AIAnimal::SetDestination(glm::vec3 destination, bool force) {
  if (force && IsRoutineRunning(currentTask_)) StopRoutine(currentTask_);
  if (IsRoutineRunning(currentTask_)) return;
  currentTask_ = StartRoutine(Move(destination));
}

// Lasts as long as the walk does, which is what IsMoving reports and what makes SetDestination
// drop unforced requests. Arrival is measured horizontally, so a height difference between the
// animal and the target cannot keep it waiting.
Routine AIAnimal::Move(glm::vec3 destination) {
  glm::vec3 target = NearestWalkablePoint(destination);
  if (agent) agent->SetDestination(target);
  while (HorizontalDistance(transform().position(), target) > ARRIVAL_DISTANCE) co_await NextFrame();
  currentTask_ = {};
}

// ---- the keeper ----------------------------------------------------------------------------

bool AIAnimal::KeeperControlsEnabled(Collider& keeper) {
  // The mover is looked up through the parents because the collider may sit on a child of the
  // keeper. A collider without one counts as having its controls enabled.
  if (PlayerMover* mover = keeper.GetComponentInParent<PlayerMover>()) return mover->controlsEnabled;
  return true;
}

void AIAnimal::OnTriggerEnter(Collider& other) {
  if (!initialized || !OnLayer(other, Layer::Player)) return;
  // While locked, contact matters only after the stun; an animal with a dart still in the air
  // cannot be collected.
  if (animalState == AnimalState::LOCKED) {
    if (isStunned) Catch();
    return;
  }
  if (animalState == AnimalState::FLEEING) {
    // Coming back before the delay has passed cancels the calming down. The flight goes on and
    // currentCaptureTime keeps its value.
    if (IsRoutineRunning(calmDown_)) StopRoutine(calmDown_);
    calmDown_ = {};
    return;
  }
  if (!KeeperControlsEnabled(other)) return;  // a hunt is under way
  playerToFlee = other.gameObject();
  animalState = AnimalState::FLEEING;
  if (agent) agent->speed = runSpeedFactor * RUN_SPEED;
  // Forced, so the flight replaces a stroll at once instead of waiting for it to end. State and
  // keeper are set first because the destination depends on both.
  SetDestination(DefineNextDestination(), true);
}

void AIAnimal::OnTriggerStay(Collider& other) {
  if (animalState == AnimalState::FLEEING && OnLayer(other, Layer::Player) && KeeperControlsEnabled(other))
    currentCaptureTime += Time::deltaTime();
}

void AIAnimal::OnTriggerExit(Collider& other) {
  // One countdown at a time: a further exit while it runs does not restart it.
  if (animalState == AnimalState::FLEEING && OnLayer(other, Layer::Player) && !IsRoutineRunning(calmDown_))
    calmDown_ = StartRoutine(LoseCaptureState());
  if (OnLayer(other, Layer::PlayerHuntingZone)) DisableCircle();
}

Routine AIAnimal::LoseCaptureState() {
  co_await WaitForSeconds(DELAY_BEFORE_LOSING_CAPTURE_STATE);
  currentCaptureTime = 0.0f;
  DisableCircle();
  animalState = AnimalState::WANDERING;
  // Takes effect at once, so what is left of a flee run is covered at walking speed.
  if (agent) agent->speed = WALK_SPEED;
  SetDestination(DefineNextDestination(), false);  // a flee run under way is finished first
  calmDown_ = {};
}

// ---- the hunt ------------------------------------------------------------------------------

void AIAnimal::StartHunting() {
  if (playerManager) playerManager->StartHuntingPhase(this);
  HideSniperButton();
}

void AIAnimal::EnableCircle() {
  if (!isStunned) Show(captureCircle, true);
}
void AIAnimal::DisableCircle() { Show(captureCircle, false); }
void AIAnimal::ShowSniperButton() { Show(sniperButton, true); }
void AIAnimal::HideSniperButton() { Show(sniperButton, false); }
void AIAnimal::ShowStunFx() { Show(stunnedFx, true); }

// A dart fired at it holds it frozen where it stands; a miss lets it wander again. Either way
// every routine stops, the collider takes the pose and the agent is sent on at once.
void AIAnimal::SetLocked(bool locked) {
  // Comes first because a calm-down still waiting would later set the state to WANDERING and
  // release a locked animal. The two ids are cleared with it, since their routines are gone.
  StopAllRoutines();
  currentTask_ = {};
  calmDown_ = {};
  animalState = locked ? AnimalState::LOCKED : AnimalState::WANDERING;
  if (animalAnimator) {
    if (locked)
      animalAnimator->Freeze();
    else
      animalAnimator->UnFreeze();
  }
  // Baked after the animator is frozen, so the collider matches the pose that is held while the
  // dart flies.
  RecomputeMeshCollider();
  SetDestination(DefineNextDestination(), true);
}

void AIAnimal::LockAnimal() { SetLocked(true); }
void AIAnimal::UnlockAnimal() { SetLocked(false); }

void AIAnimal::Stun() {
  // Set before anything else: from here on EnableCircle does nothing and a trigger entry by the
  // keeper leads to Catch.
  isStunned = true;
  HapticsService().LightTap();
  LockAnimal();
  if (animalAnimator) {
    // LockAnimal has just set the animator's speed to zero, at which the sleep animation would not
    // advance, so the speed is restored first.
    animalAnimator->UnFreeze();
    animalAnimator->Sleep();
  }
  ShowStunFx();
  if (huntingCollider) huntingCollider->SetEnabled(false);
  if (stunnedCollider) stunnedCollider->SetEnabled(true);
  DisableCircle();
  if (OnboardingManager* onboarding = OnboardingManager::instance.Get()) {  // for every species
    onboarding->CompleteCatchAnElephant();
    onboarding->ActivateTakeElephant(gameObject());
  }
}

void AIAnimal::Catch() {
  // Further trigger entries can arrive while the animal shrinks; the flag makes it count once and
  // starts a single removal.
  if (isCaught) return;
  isCaught = true;
  if (playerManager) playerManager->CatchAnimal(animalType, transform().position());
  HapticsService().LightTap();
  StartRoutine(ReduceAndRemove());
}

Routine AIAnimal::ReduceAndRemove() {
  // 1.
  Show(stunnedFx, false);
  DisableCircle();
  // 2.-3. Shrinks away at a pace set by its first frame.
  Transform& t = transform();
  // Taken once, so the scale falls by equal amounts. At scale 1 and a 1/60 s frame the step is
  // about 0.058, and the animal is gone after 18 frames.
  const float step = 2.0f * Time::deltaTime() * glm::length(t.localScale);
  while (t.localScale.x > 0.0f) {
    // The last step would overshoot into a negative scale, which mirrors the model, so it ends at
    // exactly zero.
    if (t.localScale.x - step < 0.0f)
      t.localScale = glm::vec3(0.0f);
    else
      t.localScale -= glm::vec3(step);
    co_await EndOfFrame();
  }
  // 4.
  Show(bodyRenderer, false);
  GameObject* smoke = smokeTemplate ? Instantiate(smokeTemplate, t.position()) : nullptr;
  float seconds = DEFAULT_SMOKE_SECONDS;
  if (smoke)
    if (auto* burst = smoke->GetComponentInChildren<ParticleBurst>(true)) seconds = burst->lifetime;
  co_await WaitForSeconds(seconds);
  if (smoke) Destroy(smoke);
  // Destroyed last, because this routine belongs to the object and still has to wait for the smoke
  // and remove it.
  Destroy(gameObject());
}

// The body's current pose, with its scale, baked into the collider's mesh in the collider's own
// space: ray tests then hit the animal where it is drawn.
void AIAnimal::RecomputeMeshCollider() {
  if (!meshCollider || !bodyRenderer) return;
  Mesh baked;
  baked.name = std::string(NameOf(animalType));
  // Each part goes from its own space to world space and then into the collider's, so the
  // collider's own transform is not applied twice when the mesh is used.
  glm::mat4 toCollider = glm::inverse(meshCollider->gameObject()->transform.localToWorldMatrix());
  for (MeshRenderer* r : bodyRenderer->GetComponentsInChildren<MeshRenderer>(true))
    if (const Mesh* part = MeshLibrary::Get(r->mesh))
      baked.Append(*part, toCollider * r->gameObject()->transform.localToWorldMatrix());
  baked.RecomputeBounds();
  meshCollider->SetMesh(baked);
}

}  // namespace lumora
