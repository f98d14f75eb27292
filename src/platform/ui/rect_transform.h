#pragma once
// The rectangle of an interface element inside its parent: anchors (fractions of the parent),
// pivot, and the offsets of its lower-left and upper-right corners from the anchors, in the
// canvas's reference pixels (1080 x 1920 for an overlay canvas), y up. The element's
// Transform.localPosition is kept in step with anchoredPosition, so the interface animations
// can move elements by their transforms; its world position on an overlay canvas is its
// screen point.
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
};

}  // namespace lumora
