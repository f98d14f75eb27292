#include "ui/ui_animation.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "travel/travel.h"

namespace lumora {

void UIAnimation::Start() { StartRoutine(Play()); }

// The goal is where the target is when the tween starts (after the travel panel, whose buttons
// it may point at, has laid them out); it does not follow the target later.
Routine UIAnimation::Play() {
  self = GetComponent<RectTransform>();
  Ref<TravelPanelContentManager> panel = FindObjectOfType<TravelPanelContentManager>(true);
  co_await WaitUntil([panel] { return !panel || panel->initialized; });
  co_await WaitForSeconds(START_DELAY);
  if (!target) co_return;
  tween_ = Tween::Move(gameObject(), target->transform.position(), duration)->SetLoops(-1, loopType);
}

}  // namespace lumora
