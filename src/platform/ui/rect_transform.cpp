/*
 * An element's rectangle is worked out from its anchors, pivot and offsets, and its transform is
 * kept in step with them. The setters sync, change the offsets, then sync again, while the queries
 * read the frame from the UI tree. Positions are relative to the parent, so a result holds only
 * for the parent's current rectangle.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <limits>

#include "platform/engine/game_object.h"
#include "platform/ui/ui_tree.h"

namespace lumora {

glm::vec4 RectTransform::SyncInParent(glm::vec4 parentRect, glm::vec2 parentPivot) {
  glm::vec3& local = transform().localPosition;
  glm::vec2 now(local.x, local.y);
  // Any difference from the value last written here counts as a move made from outside.
  if (synced_ && now != syncedLocal_) {
    glm::vec2 moved = now - syncedLocal_;
    offsetMin += moved;
    offsetMax += moved;
  }
  glm::vec2 origin(parentRect.x, parentRect.y), size(parentRect.z, parentRect.w);
  // In a parent of 200 x 100 at the origin with centre anchors, offsets of -20 and 20 give lo (80,
  // 30) and hi (120, 70).
  glm::vec2 lo = origin + anchorMin * size + offsetMin;
  glm::vec2 hi = origin + anchorMax * size + offsetMax;
  glm::vec2 pivotPoint = lo + pivot * (hi - lo);
  glm::vec2 fromParentPivot = pivotPoint - (origin + parentPivot * size);
  local.x = fromParentPivot.x;
  local.y = fromParentPivot.y;
  syncedLocal_ = fromParentPivot;
  synced_ = true;
  return {lo, hi - lo};
}

void RectTransform::Resync() const {
  if (gameObject()) ui::FrameOf(*gameObject());
}

glm::vec2 RectTransform::anchoredPosition() const {
  Resync();
  return offsetMin + pivot * (offsetMax - offsetMin);
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  Resync();
  // Shifting both offsets equally moves the element without resizing it.
  glm::vec2 moved = position - (offsetMin + pivot * (offsetMax - offsetMin));
  offsetMin += moved;
  offsetMax += moved;
  Resync();
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
  Resync();
  // The pivot stays put while the size changes around it: pivot 0, position 10 and size 40 give
  // offsets 10 and 50.
  glm::vec2 position = offsetMin + pivot * (offsetMax - offsetMin);
  offsetMin = position - size * pivot;
  offsetMax = position + size * (glm::vec2(1.0f) - pivot);
  Resync();
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position, glm::vec2 pivotPoint) {
  // A pending transform move has to be absorbed before the offsets are replaced; otherwise the
  // closing sync would add it to the new ones.
  Resync();
  anchorMin = anchorMax = anchor;
  pivot = pivotPoint;
  offsetMin = position - size * pivotPoint;
  offsetMax = position + size * (glm::vec2(1.0f) - pivotPoint);
  Resync();
}

void RectTransform::Stretch(glm::vec4 insets) {
  Resync();
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  offsetMin = {insets.x, insets.y};
  // offsetMax is measured from the upper right anchor, so an inset of 10 is stored as -10.
  offsetMax = {-insets.z, -insets.w};
  Resync();
}

void RectTransform::SetAnchorsAndOffsets(glm::vec2 newAnchorMin, glm::vec2 newAnchorMax, glm::vec2 newOffsetMin,
                                         glm::vec2 newOffsetMax) {
  Resync();
  anchorMin = newAnchorMin;
  anchorMax = newAnchorMax;
  offsetMin = newOffsetMin;
  offsetMax = newOffsetMax;
  Resync();
}

glm::vec4 RectTransform::CanvasRect() const { return ui::FrameOf(*gameObject()).rect; }

glm::vec4 RectTransform::ScreenRect() const {
  ui::Frame f = ui::FrameOf(*gameObject());
  glm::vec4 r = ui::LocalRect(f);
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  // All four corners are mapped because a rotation can make any of them the extreme; the result is
  // the upright box around them.
  for (glm::vec2 corner : {glm::vec2(r.x, r.y), glm::vec2(r.z, r.y), glm::vec2(r.x, r.w), glm::vec2(r.z, r.w)}) {
    glm::vec2 s = ui::LocalToScreen(*gameObject(), corner);
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  return {lo, hi - lo};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  ui::Frame f = ui::FrameOf(*gameObject());
  glm::vec4 r = ui::LocalRect(f);
  glm::vec2 local;
  // A point that cannot be mapped counts as a miss. Testing in local space follows a rotated
  // element's real outline, edges included.
  if (!ui::ScreenToLocal(*gameObject(), screen, local)) return false;
  return local.x >= r.x && local.x <= r.z && local.y >= r.y && local.y <= r.w;
}

}  // namespace lumora
