#pragma once
// A text element: UTF-8, shaped with HarfBuzz and drawn with FreeType glyphs (Noto Sans, DejaVu
// Sans as the fallback). Its object name may be a text key that the localization fills at
// scene start.
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/component.h"

namespace lumora {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Component {
 public:
  Text() = default;
  explicit Text(std::string initial) : text(std::move(initial)) {}

  std::string text;
  float fontSize = 48.0f;     // reference pixels
  bool bold = false;
  glm::vec4 color{1.0f};
  TextAlign alignment = TextAlign::MiddleCenter;
  bool wrap = true;
  // When the text does not fit its box, shrink down to minFontSize before overflowing.
  bool bestFit = true;
  float minFontSize = 28.0f;
  float outlineWidth = 0.0f;  // reference pixels; 0: none
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.6f};
  glm::vec2 shadowOffset{0.0f};  // reference pixels; zero: none
  glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.35f};

  // Layout of the current text in its box (reference pixels), computed on demand.
  struct Layout {
    float fontSize = 0;        // after best fit
    glm::vec2 size{0.0f};      // the lines' extent
    int lines = 0;
    int missingGlyphs = 0;     // code points no font could draw
    bool overflows = false;    // still wider or taller than the box at the smallest size
  };
  Layout ComputeLayout() const;
};

}  // namespace lumora
