#include "ui/position_on_screen.h"

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"

namespace lumora {

// After every Update, so the element follows where the object and the camera ended the frame.
void PositionOnScreen::LateUpdate() {
  if (!target) return;
  Camera* camera = Camera::main();
  if (!camera) return;
  glm::vec3 screen = camera->WorldToScreenPoint(target->transform.position());
  transform().SetPosition(glm::vec3(screen.x, screen.y, 0.0f));
}

}  // namespace lumora
