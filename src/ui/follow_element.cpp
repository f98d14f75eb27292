#include "ui/follow_element.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace lumora {

void FollowElement::Awake() {
  group_ = GetComponent<CanvasGroup>();
  if (!group_) group_ = gameObject()->AddComponent<CanvasGroup>();
  group_->blocksRaycasts = false;
  group_->interactable = false;
}

bool FollowElement::TargetPoint(glm::vec2& screen) const {
  if (!target || !target->gameObject()->activeInHierarchy()) return false;
  glm::vec4 rect = target->ScreenRect();  // brings the target's layout up to date first
  screen = glm::vec2(rect.x, rect.y) + glm::vec2(rect.z, rect.w) * anchor;
  return true;
}

// Shown in the middle of a frame, it is on its target before it is first drawn.
void FollowElement::OnEnable() { Follow(); }

// After every Update, which may have moved the target or shown its panel; reading its
// rectangle lays it out anew in any case.
void FollowElement::LateUpdate() { Follow(); }

void FollowElement::Follow() {
  glm::vec2 screen;
  bool shown = TargetPoint(screen);
  if (shown) transform().SetPosition(glm::vec3(screen, 0.0f));
  if (group_) group_->alpha = shown ? 1.0f : 0.0f;
}

}  // namespace lumora
