#include "player/cart_animator.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace lumora {
namespace {

void Roll(Transform& wheel, float degrees) {
  wheel.localRotation = wheel.localRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
}

// Turns +z of the wheel toward the target, keeping world up.
void LookAt(Transform& wheel, glm::vec3 target) {
  glm::vec3 toward = target - wheel.position();
  if (glm::dot(toward, toward) < 1e-12f) return;
  glm::vec3 forward = glm::normalize(toward);
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  if (std::abs(glm::dot(forward, up)) > 0.9999f) up = {0.0f, 0.0f, 1.0f};
  wheel.SetRotation(glm::quatLookAtLH(forward, up));
}

}  // namespace

void CartAnimator::MoveWheels(float velocity, glm::vec3 destinationVector) {
  const float degrees = velocity * Time::deltaTime();
  for (const Ref<GameObject>& wheel : backWheels)
    if (wheel) Roll(wheel->transform, degrees);
  for (const Ref<GameObject>& wheel : frontWheels) {
    if (!wheel) continue;
    Roll(wheel->transform, degrees);
    glm::vec3 at = wheel->transform.position();
    LookAt(wheel->transform, at + glm::vec3(destinationVector.x, at.y, destinationVector.z));
  }
}

}  // namespace lumora
