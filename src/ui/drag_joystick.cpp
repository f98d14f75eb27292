#include "ui/drag_joystick.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "player/player_manager.h"
#include "player/player_mover.h"

namespace lumora {

void DragJoystick::Start() {
  if (group) group->alpha = 0.0f;
}

bool DragJoystick::KeeperWalks() {
  if (!mover_) mover_ = FindObjectOfType<PlayerMover>();
  if (!keeper_) keeper_ = FindObjectOfType<PlayerManager>();
  return mover_ && mover_->controlsEnabled && (!keeper_ || keeper_->GetGamePhase() == GamePhase::NORMAL);
}

// After the keeper's Update, which took the walk's anchor on this frame's touch-down.
void DragJoystick::LateUpdate() {
  Input& input = Engine::Current().input();
  bool walks = KeeperWalks();
  if (input.GetWorldPointerDown() && walks) {
    dragging_ = true;
    anchor_ = mover_->clicPosition;
  }
  // Keys or a pad's stick that took the lead hide the thumbstick until the next touch-down.
  if (!input.GetWorldPointer() || !walks || mover_->keysLead()) dragging_ = false;
  // The pointer shows a grab while it walks the keeper (a window only).
  if (dragging_) input.SetCursorShape(CursorShape::Grab);

  if (group) {
    float step = Time::unscaledDeltaTime() / (dragging_ ? FADE_IN_SECONDS : FADE_OUT_SECONDS);
    group->alpha = std::clamp(group->alpha + (dragging_ ? step : -step), 0.0f, 1.0f);
  }
  if (!dragging_ || !ring) return;

  ring->transform().SetPosition(glm::vec3(anchor_, 0.0f));
  if (!knob) return;
  // The knob keeps inside the ring, however far the finger goes.
  glm::vec4 r = ring->ScreenRect();
  float reach = std::min(r.z, r.w) * 0.5f;
  glm::vec2 offset = input.pointerPosition() - anchor_;
  float length = glm::length(offset);
  if (length > reach && length > 0.0f) offset *= reach / length;
  knob->transform().SetPosition(glm::vec3(anchor_ + offset, 0.0f));
}

}  // namespace lumora
