#pragma once
// An image element: a picture or a flat colour, optionally rounded, optionally filled (bars).
#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/resources.h"

namespace lumora {

class Image : public Component {
 public:
  Image() = default;
  explicit Image(glm::vec4 c) : color(c) {}
  Image(Picture p, glm::vec4 c = glm::vec4(1.0f)) : picture(p), color(c) {}

  Picture picture;  // empty: flat colour
  glm::vec4 color{1.0f};
  float cornerRadius = 0.0f;  // reference pixels
  enum class FillMethod { None, Horizontal, Vertical, Radial };
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;    // Horizontal from the left, Vertical from the bottom, Radial clockwise from the top
  bool raycastTarget = true;  // takes part in hit testing (interactables only claim gestures)
  // A gesture that starts on this image belongs to the interface even without a button (a
  // full-screen panel that must keep touches from the world).
  bool blocksGestures = false;
};

}  // namespace lumora
