#include "ui/canvas_camera_rotator.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace lumora {

void CanvasCameraRotator::Start() {
  if (!canvas) canvas = GetComponent<Canvas>();
  if (!rectTransform) rectTransform = GetComponent<RectTransform>();
  eventCamera = Camera::main();
  initialized = true;
}

// The yaw term is the parent's rotation quaternion's y component taken as degrees: a small
// correction, not the parent's angle.
void CanvasCameraRotator::Update() {
  if (!initialized || !eventCamera) return;
  glm::vec3 forward = eventCamera->transform().forward();
  float pitch = glm::degrees(std::asin(std::clamp(-forward.y, -1.0f, 1.0f)));
  Transform* parent = transform().parent();
  float yaw = parent ? -parent->rotation().y : 0.0f;
  glm::quat rotation =
      glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
  transform().SetRotation(rotation);
}

}  // namespace lumora
