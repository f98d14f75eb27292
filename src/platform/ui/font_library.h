#pragma once
// The toolkit's fonts (private to src/platform/ui): Noto Sans with DejaVu Sans as the fallback,
// shaped with HarfBuzz and laid out in reference pixels; FreeType rasterises glyphs for the
// atlases. Layout needs no GL, so it runs headless.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/text.h"

namespace lumora::ui {

// A glyph placed in a text box: coordinates with the origin at the box's lower left, y up.
struct LaidGlyph {
  int face = 0;
  uint32_t index = 0;      // glyph index in its face
  glm::vec2 origin{0.0f};  // pen position on the baseline
  glm::vec4 box{0.0f};     // ink box: x0, y0, x1, y1
  uint32_t cluster = 0;    // byte offset of its text
};

struct TextLayoutParams {
  float fontSize = 48.0f;
  float minFontSize = 28.0f;
  bool bold = false;
  bool wrap = true;
  bool bestFit = true;
  TextAlign alignment = TextAlign::MiddleCenter;
  glm::vec2 box{0.0f};
};

struct TextLayoutResult {
  float fontSize = 0.0f;
  glm::vec2 size{0.0f};
  int lines = 0;
  int missingGlyphs = 0;
  bool overflows = false;
  std::vector<LaidGlyph> glyphs;
  // Byte offset where each line ends: where the next line begins, or its paragraph's "\n" or
  // the text's end.
  std::vector<uint32_t> lineEnds;
};

struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;                // from the pen to the bitmap's left edge
  int top = 0;                 // from the baseline up to the bitmap's top row
  std::vector<uint8_t> alpha;  // rows from the top
};

class FontLibrary {
 public:
  static FontLibrary& Get();
  ~FontLibrary();

  // False when no font file could be opened (said once): texts then lay out with an
  // estimated advance and every visible code point counts as missing.
  bool available() const;
  TextLayoutResult Layout(std::string_view utf8, const TextLayoutParams& params);
  // The glyph at this pixel size; outlinePixels > 0 gives the glyph grown by that border.
  GlyphBitmap Rasterize(int face, uint32_t index, int pixelSize, int outlinePixels);
  // The language texts are shaped for (a BCP 47 code such as "vi"; empty: none).
  void SetLanguage(std::string_view code);

  struct Impl;

 private:
  FontLibrary();
  std::unique_ptr<Impl> impl_;
};

}  // namespace lumora::ui
