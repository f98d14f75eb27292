/*
 * Turns the cart's wheels a little further on each call, so it is meant to be called once per
 * frame while the cart moves.
 */
#include "player/cart_animator.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace lumora {
namespace {

void Roll(Transform& wheel, float degrees) {
  // Multiplying on the right applies the roll in the wheel's own space.
  wheel.localRotation = wheel.localRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
}

}  // namespace

void CartAnimator::MoveWheels(float velocity, glm::vec3 destinationVector) {
  // A velocity of 90 over a 0.02 s frame gives 1.8 degrees.
  const float degrees = velocity * Time::deltaTime();
  for (const Ref<GameObject>& wheel : backWheels)
    if (wheel) Roll(wheel->transform, degrees);
  for (const Ref<GameObject>& wheel : frontWheels) {
    if (!wheel) continue;
    Roll(wheel->transform, degrees);
    glm::vec3 at = wheel->transform.position();
    wheel->transform.LookAt(at + glm::vec3(destinationVector.x, at.y, destinationVector.z));
  }
}

}  // namespace lumora
