#include "player/player_mover.h"
#include "core/game_names.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/shared_state.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/physics.h"
#include "player/player_manager.h"
#include "tutorial/onboarding_manager.h"

namespace lumora {

bool PlayerMover::speedBonus = false;
float PlayerMover::speedBonusActivationTime = -1.0f;
Event<> PlayerMover::onDisableCrossPromoWhenMoving;
[[maybe_unused]] const bool playerMoverResets = SharedState::Register(&PlayerMover::ResetStatics);

namespace {
// The walkable ray starts this far above the look-ahead point, so ground level with the feet
// (or a path a hair above the grass) is never missed by a ray that starts on its surface.
constexpr float RAY_LIFT = 0.25f;
}  // namespace

void PlayerMover::ResetStatics() {
  speedBonus = false;
  speedBonusActivationTime = -1.0f;
  onDisableCrossPromoWhenMoving.RemoveAll();
}

void PlayerMover::Awake() {
  RememberBodyPose();
  if (body) animator = body->GetComponentInChildren<Animator>(true);
}

void PlayerMover::RememberBodyPose() {
  // Taken once, on foot: a cart toggled before start-up must not become the pose to restore.
  if (bodyPoseTaken_ || isInCart || !body) return;
  initialBodyPosition = body->transform.localPosition;
  basePlayerScale = body->transform.localScale;
  bodyPoseTaken_ = true;
}

void PlayerMover::Init() {
  clicPosition = glm::vec2(0.0f);
  controlsEnabled = true;
  controller_ = GetComponent<CharacterController>();
  if (Transform* h = transform().Find("Holder")) holder_ = h->gameObject();
  if (body) {
    body->SetActive(true);
    RememberBodyPose();
    animator = body->GetComponentInChildren<Animator>(true);
  }
  ComputeSpeed();
}

void PlayerMover::Update() { ComputeSpeed(); }

void PlayerMover::ComputeSpeed() {
  speedBonus = speedBonusActivationTime != -1.0f &&
               Time::time() < static_cast<double>(speedBonusActivationTime) + SPEED_BONUS_DURATION;
  speed = isInCart ? BUGGY_SPEED : BASE_SPEED;
  if (speedBonus) speed *= SPEED_BONUS_FACTOR;
  if (speedTrailFX && speedTrailFX->activeSelf() != speedBonus) speedTrailFX->SetActive(speedBonus);
  if (animator) animator->SetFloat("VictorySpeed", speedBonus ? BOOSTED_VICTORY_SPEED : 1.0f);
}

Transform* PlayerMover::holder() const { return holder_ ? &holder_->transform : &transform(); }

glm::vec2 PlayerMover::KeyWalk(const Input& input) {
  // With the debug keys on, W is the animals' key: the arrows still walk forward.
  bool up = input.GetKey(Key::Up) || (input.GetKey(Key::W) && !input.debugKeys());
  bool down = input.GetKey(Key::Down) || input.GetKey(Key::S);
  bool left = input.GetKey(Key::Left) || input.GetKey(Key::A);
  bool right = input.GetKey(Key::Right) || input.GetKey(Key::D);
  glm::vec2 walk{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
  return glm::dot(walk, walk) > 0.0f ? glm::normalize(walk) : walk;
}

bool PlayerMover::AWalkKeyWentDown(const Input& input) {
  for (Key key : {Key::Up, Key::Down, Key::Left, Key::Right, Key::A, Key::S, Key::D})
    if (input.GetKeyDown(key)) return true;
  return !input.debugKeys() && input.GetKeyDown(Key::W);
}

void PlayerMover::FirstTouch() {
  if (OnboardingManager::instance) OnboardingManager::instance->CompleteJoystickOnboarding();
  onDisableCrossPromoWhenMoving.Fire();
}

void PlayerMover::Move() {
  if (!controlsEnabled) {
    padWalking_ = false;
    return;
  }
  Input& input = Engine::Current().input();

  // The keys (or a pad's stick) and the finger never fight: whichever was pressed last leads.
  glm::vec2 pad = KeyWalk(input);
  if (pad == glm::vec2(0.0f)) pad = input.stick();
  bool padActive = pad != glm::vec2(0.0f);
  bool newWalk = padActive && !padWalking_;
  bool takesLead = newWalk || (padActive && !keysLead_ && AWalkKeyWentDown(input));
  padWalking_ = padActive;

  if (input.GetWorldPointerDown()) {
    keysLead_ = false;
    FirstTouch();
    clicPosition = input.pointerPosition();
    return;
  }
  if (takesLead) {
    keysLead_ = true;
    FirstTouch();  // the first key or stick push of a walk counts as a touch-down
  }
  if (keysLead_) {
    if (!padActive) {
      // Let go: the keeper stands until the next key or touch-down; a drag still held from
      // before the keys took over stays ignored.
      ResetAnimationVelocity();
      return;
    }
    // A key held walks as a drag at full length; the stick walks by how far it is pushed.
    float amount = std::min(glm::length(pad), 1.0f);
    Walk(glm::vec3(pad.x, 0.0f, pad.y) / glm::length(pad), amount);
    return;
  }
  if (input.GetWorldPointerUp()) {
    ResetAnimationVelocity();
    return;
  }
  if (!input.GetWorldPointer()) return;

  // 1. Any non-zero offset from the anchor walks at full speed; screen up is world forward.
  glm::vec2 offset = input.pointerPosition() - clicPosition;
  glm::vec3 direction{0.0f};
  if (glm::dot(offset, offset) > 0.0f) direction = glm::normalize(glm::vec3(offset.x, 0.0f, offset.y));
  Walk(direction, 1.0f);
}

void PlayerMover::Walk(glm::vec3 direction, float amount) {
  // 2. Face the walking direction; only the holder turns, so the camera never does.
  Transform* h = holder();
  if (direction != glm::vec3(0.0f))
    h->SetRotation(glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0.0f, 1.0f, 0.0f)));

  // 3-5. Walk on while there is ground ahead, else slide along the edge of the walkable mesh.
  const float step = amount * speed * Time::deltaTime();
  glm::vec3 displacement =
      CanWalk(direction) ? step * (direction + glm::vec3(0.0f, -1.0f, 0.0f)) : SlideAlongEdge(direction, step);

  // 6. Move.
  if (controller_) {
    controller_->Move(displacement);
  } else {
    transform().SetPosition(transform().position() + displacement);
  }
  if (animator) animator->SetFloat("velocity", amount * speed);

  // 7. Fell off the ground: back onto the walkable mesh.
  glm::vec3 at = transform().position();
  if (at.y <= FALL_HEIGHT)
    if (auto* manager = GetComponent<PlayerManager>()) manager->Respawn(NearestWalkablePoint(at));
}

bool PlayerMover::CanWalk(glm::vec3 direction) const {
  glm::vec3 origin = holder()->position() + MAX_EDGE_DISTANCE * direction + glm::vec3(0.0f, RAY_LIFT, 0.0f);
  Physics::RaycastHit hit;
  return Physics::Raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), hit, WALKABLE_RAY_LENGTH + RAY_LIFT,
                          1 << Layer::Walkable);
}

glm::vec3 PlayerMover::SlideAlongEdge(glm::vec3 direction, float step) const {
  // Toward the walkable point nearest the look-ahead point, at most one step: a slanted drag
  // against an edge walks along it, one straight into it walks up to it and stands (never past
  // it and back), and a keeper off the mesh (a pad for sale) heads back onto it.
  glm::vec3 from = holder()->position();
  glm::vec3 toward = NearestWalkablePoint(from + MAX_EDGE_DISTANCE * direction) - from;
  toward.y = 0.0f;
  float length = glm::length(toward);
  if (length < 1e-6f) return glm::vec3(0.0f);
  return length > step ? toward * (step / length) : toward;
}

glm::vec3 PlayerMover::NearestWalkablePoint(glm::vec3 point) const {
  NavMeshHit hit;
  if (NavMesh::SamplePosition(point, hit, NEAREST_WALKABLE_RADIUS, 1 << NavArea::Walkable)) return hit.position;
  return transform().position();
}

void PlayerMover::ToggleCartMode() {
  if (isInCart) {
    LeaveCart();
  } else {
    RideCart();
  }
}

void PlayerMover::RideCart() {
  RememberBodyPose();
  isInCart = true;
  if (animator) animator->SetBool("Cart", true);
  if (buggy) buggy->SetActive(true);
  if (body) {
    body->transform.localScale = BUGGY_PLAYER_SCALE;
    body->transform.localPosition = BUGGY_BODY_POSITION;
  }
}

void PlayerMover::LeaveCart() {
  isInCart = false;
  if (animator) animator->SetBool("Cart", false);
  if (buggy) buggy->SetActive(false);
  if (body && bodyPoseTaken_) {
    body->transform.localPosition = initialBodyPosition;
    body->transform.localScale = basePlayerScale;
  }
}

void PlayerMover::ResetAnimationVelocity() {
  if (animator) animator->SetFloat("velocity", 0.0f);
}

void PlayerMover::LookAtAnimal(const Transform& target) {
  Transform* h = holder();
  glm::vec3 toward = target.position() - h->position();
  toward.y = 0.0f;
  if (glm::dot(toward, toward) < 1e-12f) return;
  h->SetRotation(glm::angleAxis(std::atan2(toward.x, toward.z), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void PlayerMover::ActivateSpeedBonus() {
  speedBonus = true;
  speedBonusActivationTime = static_cast<float>(Time::time());
}

}  // namespace lumora
