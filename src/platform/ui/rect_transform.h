#pragma once
// The rectangle of an interface element inside its parent: anchors (fractions of the parent),
// pivot, and the offsets of its lower-left and upper-right corners from the anchors, in the
// canvas's reference pixels (1080 x 1920 for an overlay canvas), y up.
//
// Transform and rectangle are kept in step in one place, SyncInParent, which the toolkit runs
// whenever it reads a rectangle (hit testing, layout, drawing, the queries below):
// - Transform.localPosition.xy is the pivot's position relative to the parent's pivot, in
//   reference pixels. It moves one for one with anchoredPosition; for an element anchored at
//   its parent's pivot (the default: centre anchors in a centre-pivot parent) the two are equal.
// - A move of localPosition since the last sync (an animation, a tween, SetPosition) shifts both
//   offsets by the same amount; then localPosition is written back from the offsets. So writing
//   the offsets (the loading bar's offsetMax.x) or the transform both work, and a fresh element
//   takes its position from its offsets.
// - The canvas owns its own transform: an overlay canvas sits at the viewport's centre scaled by
//   its scale factor, so an element's world position on an overlay canvas is its screen point
//   (pixels of the game viewport, origin bottom left, y up); a world-space canvas keeps its
//   pose and takes its worldScale as its scale.
// An object without a RectTransform inside a canvas is as large as its parent.
#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace lumora {

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 offsetMin{0.0f};  // left, bottom
  glm::vec2 offsetMax{0.0f};  // right, top: a negative right inset pulls the right edge in

  // Size and position as one usually thinks of them (kept consistent with the offsets).
  glm::vec2 sizeDelta() const { return offsetMax - offsetMin; }
  void SetSizeDelta(glm::vec2 size);
  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);
  // Anchors at one point with this size and position: the common case for a fixed element.
  void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position, glm::vec2 pivotPoint = {0.5f, 0.5f});
  // Stretches over the parent with insets (left, bottom, right, top).
  void Stretch(glm::vec4 insets = glm::vec4(0.0f));

  // The rectangle in reference pixels of the canvas (x, y = lower left; z, w = size).
  glm::vec4 CanvasRect() const;
  // The rectangle in screen pixels (origin bottom left).
  glm::vec4 ScreenRect() const;
  bool ContainsScreenPoint(glm::vec2 screen) const;

  // Sets anchors and offsets together (what layout groups do).
  void SetAnchorsAndOffsets(glm::vec2 newAnchorMin, glm::vec2 newAnchorMax, glm::vec2 newOffsetMin,
                            glm::vec2 newOffsetMax);
  // Brings offsets and transform in step inside the parent's rectangle (canvas reference
  // pixels) and returns this element's rectangle. The toolkit calls it; game code need not.
  glm::vec4 SyncInParent(glm::vec4 parentRect, glm::vec2 parentPivot);

 private:
  void Resync() const;
  bool synced_ = false;
  glm::vec2 syncedLocal_{0.0f};
};

}  // namespace lumora
