#include "ui/ui_animation.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace lumora {

void UIAnimation::Start() { StartRoutine(Play()); }

// The goal is where the target is when the tween starts; it does not follow the target later.
Routine UIAnimation::Play() {
  self = GetComponent<RectTransform>();
  co_await WaitForSeconds(START_DELAY);
  if (!target) co_return;
  tween_ = Tween::Move(gameObject(), target->transform.position(), duration)->SetLoops(-1, loopType);
}

}  // namespace lumora
