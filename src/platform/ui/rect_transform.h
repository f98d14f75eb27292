#pragma once
// The rectangle of an interface element inside its parent: anchors, pivot and the offsets
// of its lower-left and upper-right corners from the anchors (reference pixels, y up).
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
};

}  // namespace lumora
