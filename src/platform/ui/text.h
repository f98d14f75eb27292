#pragma once
// A text element: UTF-8, shaped with HarfBuzz and drawn with FreeType glyphs (Noto Sans, DejaVu
// Sans as the fallback). Its object name may be a text key that the localization fills at
// scene start.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace lumora {

namespace ui {
struct TextLayoutResult;
}

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Component {
 public:
  Text();
  explicit Text(std::string initial);
  ~Text() override;

  std::string text;
  float fontSize = 48.0f;  // reference pixels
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

  // Layout of the current text in its box (reference pixels), computed on demand; needs no GL.
  struct GlyphBox {
    glm::vec4 box{0.0f};   // ink box x0, y0, x1, y1 from the text box's lower left, y up
    uint32_t cluster = 0;  // byte offset in text of the character(s) it draws
  };
  struct Layout {
    float fontSize = 0;    // after best fit
    glm::vec2 size{0.0f};  // the lines' extent
    int lines = 0;
    int missingGlyphs = 0;         // code points no font could draw
    bool overflows = false;        // still wider or taller than the box at the smallest size
    glm::vec2 box{0.0f};           // the box it was laid out in
    std::vector<GlyphBox> glyphs;  // visible glyphs, in logical order
    // Byte offset in text where each line ends: where the next begins (trailing spaces stay on
    // the line they end), or the offset of its "\n", or the text's size.
    std::vector<uint32_t> lineEnds;
  };
  Layout ComputeLayout() const;
  // The same in a box of the caller's choosing (what the text would do there).
  Layout ComputeLayoutIn(glm::vec2 box) const;

  // The language texts are shaped for (a code such as "vi"; empty: none): HarfBuzz picks the
  // language's letter forms with it. The localization sets it with the language in use.
  static void SetLanguage(std::string_view code);

  // The toolkit's full layout in the current box, kept until the text or the box changes.
  const ui::TextLayoutResult& DetailedLayout() const;
  const ui::TextLayoutResult& DetailedLayoutIn(glm::vec2 box) const;

 private:
  struct Cache;
  mutable std::unique_ptr<Cache> cache_;
};

}  // namespace lumora
