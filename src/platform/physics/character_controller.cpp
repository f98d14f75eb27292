#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"

namespace lumora {
namespace {
constexpr int MAX_SLIDES = 4;
constexpr float MIN_MOVE = 1e-5f;
constexpr float GROUND_NORMAL_Y = 0.1f;
constexpr int MAX_PUSHES = 4;
constexpr float MIN_DEPTH = 1e-4f;
}  // namespace

void CharacterController::OnEnable() {}

bool CharacterController::Move(glm::vec3 displacement) {
  PhysicsSystem& physics = Engine::Current().physics();
  physics.SyncFresh();
  Transform& t = transform();
  GameObject* self = gameObject();
  int layer = self->layer;

  // The swept capsule is the controller's own less the skin, and each sweep looks a skin further
  // than the move: the controller's capsule then comes to rest exactly against what it meets
  // (a skin from the swept one), a small downward press always finds the ground, and no sweep
  // starts in contact.
  float skin = std::clamp(skinWidth, 1e-3f, radius * 0.5f);
  float sweptRadius = radius - skin;
  float segment = std::max(height - 2.0f * radius, 0.0f);

  glm::vec3 offset = t.rotation() * center;
  glm::vec3 start = t.position() + offset;
  glm::vec3 p = start;
  glm::vec3 move = displacement;
  grounded_ = false;
  for (int i = 0; i < MAX_SLIDES; ++i) {
    float length = glm::length(move);
    if (length < MIN_MOVE) break;
    glm::vec3 dir = move / length;
    auto hit = physics.SweepCapsule(p, p + dir * (length + skin), sweptRadius, segment, layer, layerMask, self);
    if (!hit) {
      p += move;
      break;
    }
    glm::vec3 n = hit->normal;
    if (displacement.y < 0.0f && n.y > GROUND_NORMAL_Y) grounded_ = true;
    glm::vec3 target = p + move;
    float reach = hit->fraction * (length + skin);
    float travel = std::min(reach, length);
    float gap = (reach - travel) * -glm::dot(dir, n);
    p += dir * travel + n * std::max(skin - gap, 0.0f);
    // What is left slides along the surface: its part into the surface is dropped.
    glm::vec3 rest = target - p;
    float into = glm::dot(rest, n);
    if (into < 0.0f) rest -= n * into;
    move = rest;
  }
  // The swept capsule keeps the controller's own from sinking deeper than the skin into what it
  // passes close to; push it back out so it rests against surfaces, not in them.
  for (int i = 0; i < MAX_PUSHES; ++i) {
    auto pen = physics.DeepestPenetration(p, radius, segment, layer, layerMask, self);
    if (!pen || pen->depth < MIN_DEPTH) break;
    if (displacement.y < 0.0f && pen->normal.y > GROUND_NORMAL_Y) grounded_ = true;
    p += pen->normal * pen->depth;
  }
  t.SetPosition(p - offset);
  float dt = Time::deltaTime();
  velocity_ = dt > 0.0f ? (p - start) / dt : glm::vec3(0.0f);
  return grounded_;
}

}  // namespace lumora
