/*
 * Every late update projects a label's corners to a pixel rectangle, tests it against the screen's
 * edges and the showing obstacles, and steps its group's alpha towards 1 or 0. Obstacles enter and
 * leave one shared list as they are enabled and disabled, and one shared view reference overrides
 * the test for all labels. Start has to find the label's rectangle first; without it a label
 * counts as off view.
 */
#include "ui/world_label_fade.h"

#include <algorithm>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/shared_state.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace lumora {
namespace {

// Holds plain pointers, so an obstacle must leave in OnDisable before it is destroyed.
std::vector<HudObstacle*>& ShowingList() {
  static std::vector<HudObstacle*> showing;
  return showing;
}

Ref<Component>& HidingView() {
  static Ref<Component> view;
  return view;
}

// Strict comparisons: a rectangle ending at x 10 does not overlap one starting there.
bool Overlap(glm::vec4 a, glm::vec4 b) {
  return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

}  // namespace

[[maybe_unused]] const bool hudObstaclesReset = SharedState::Register(&HudObstacle::ResetStatics);
[[maybe_unused]] const bool worldLabelsReset = SharedState::Register(&WorldLabelFade::ResetStatics);

void HudObstacle::ResetStatics() { ShowingList().clear(); }

void WorldLabelFade::ResetStatics() { HidingView().Reset(); }

void WorldLabelFade::HideLabelsFor(Component* view) { HidingView() = view; }

bool WorldLabelFade::LabelsHidden() { return static_cast<bool>(HidingView()); }

const std::vector<HudObstacle*>& HudObstacle::Showing() { return ShowingList(); }

void HudObstacle::OnEnable() {
  auto& list = ShowingList();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void HudObstacle::OnDisable() { std::erase(ShowingList(), this); }

glm::vec4 HudObstacle::ScreenRect() const {
  auto* rect = GetComponent<RectTransform>();
  // The zero rectangle hides no label, since a tested label starts at EDGE_MARGIN or beyond.
  return rect ? rect->ScreenRect() : glm::vec4(0.0f);
}

void WorldLabelFade::Start() { rect_ = GetComponent<RectTransform>(); }

bool WorldLabelFade::ScreenRect(glm::vec4& rect) const {
  Camera* camera = Camera::main();
  if (!camera || !rect_) return false;
  glm::vec2 half = rect_->sizeDelta() * 0.5f;
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (glm::vec2 corner : {glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y), glm::vec2(half.x, half.y),
                           glm::vec2(-half.x, half.y)}) {
    glm::vec3 screen = camera->WorldToScreenPoint(transform().TransformPoint(glm::vec3(corner, 0.0f)));
    // One corner level with or behind the camera rejects the whole label, as its projection would
    // be meaningless.
    if (screen.z <= 0.0f) return false;
    lo = glm::min(lo, glm::vec2(screen));
    hi = glm::max(hi, glm::vec2(screen));
  }
  rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

// After the camera and the HUD have moved for the frame.
void WorldLabelFade::LateUpdate() {
  glm::vec4 rect;
  if (ScreenRect(rect)) {
    glm::vec2 viewport = Camera::ViewportSize();
    bool inside = rect.x >= EDGE_MARGIN && rect.y >= EDGE_MARGIN && rect.x + rect.z <= viewport.x - EDGE_MARGIN &&
                  rect.y + rect.w <= viewport.y - EDGE_MARGIN;
    clear_ = inside;
    if (inside)
      for (const HudObstacle* obstacle : HudObstacle::Showing())
        if (Overlap(rect, obstacle->ScreenRect())) {
          clear_ = false;
          break;
        }
  } else {
    clear_ = true;  // off the camera's view: nothing of it is drawn anyway
  }
  // Comes last so that a hiding view also wins over the off-view case.
  if (LabelsHidden()) clear_ = false;
  if (!group) return;
  float step = Time::unscaledDeltaTime() / FADE_SECONDS;
  // Unscaled time keeps fades going while the game is paused; a 0.015 second frame moves alpha by
  // 0.1.
  group->alpha = std::clamp(group->alpha + (clear_ ? step : -step), 0.0f, 1.0f);
}

}  // namespace lumora
