/*
 * Text is laid out on demand, and each Text keeps its latest result. Every layout query goes
 * through DetailedLayoutIn, which asks the font library again only when the text, a parameter or
 * the shaping language has changed.
 */
#include "platform/ui/text.h"

#include "platform/engine/game_object.h"
#include "platform/ui/font_library.h"
#include "platform/ui/ui_tree.h"

namespace lumora {
namespace {
// Bumped when the shaping language changes, so every cached layout is redone.
uint32_t& LanguageGeneration() {
  static uint32_t generation = 0;
  return generation;
}
}  // namespace

struct Text::Cache {
  std::string text;
  ui::TextLayoutParams params;
  uint32_t generation = 0;
  ui::TextLayoutResult result;

  bool Matches(const std::string& t, const ui::TextLayoutParams& p) const {
    // Compared field by field, so a new layout parameter must be added here too, or a change to it
    // would keep returning the old result.
    return generation == LanguageGeneration() && text == t && params.fontSize == p.fontSize &&
           params.minFontSize == p.minFontSize && params.bold == p.bold && params.wrap == p.wrap &&
           params.bestFit == p.bestFit && params.alignment == p.alignment && params.box == p.box;
  }
};

Text::Text() = default;
Text::Text(std::string initial) : text(std::move(initial)) {}
Text::~Text() = default;

void Text::SetLanguage(std::string_view code) {
  static std::string current;
  // Setting the same code again keeps the cached layouts valid.
  if (code == current) return;
  current = code;
  ui::FontLibrary::Get().SetLanguage(code);
  ++LanguageGeneration();
}

// The reference points into the cache's single slot: a later call with another box or changed text
// overwrites it. Alternating between two boxes lays the text out each time.
const ui::TextLayoutResult& Text::DetailedLayoutIn(glm::vec2 box) const {
  ui::TextLayoutParams p{.fontSize = fontSize,
                         .minFontSize = minFontSize,
                         .bold = bold,
                         .wrap = wrap,
                         .bestFit = bestFit,
                         .alignment = alignment,
                         .box = box};
  if (!cache_) cache_ = std::make_unique<Cache>();
  if (!cache_->Matches(text, p)) {
    cache_->result = ui::FontLibrary::Get().Layout(text, p);
    cache_->text = text;
    cache_->params = p;
    cache_->generation = LanguageGeneration();
  }
  return cache_->result;
}

const ui::TextLayoutResult& Text::DetailedLayout() const {
  glm::vec4 rect = ui::FrameOf(*gameObject()).rect;
  return DetailedLayoutIn({rect.z, rect.w});
}

// Returns a copy that outlives the cache entry, reducing each glyph to its ink box and text
// offset.
Text::Layout Text::ComputeLayoutIn(glm::vec2 box) const {
  const ui::TextLayoutResult& r = DetailedLayoutIn(box);
  Layout out{.fontSize = r.fontSize,
             .size = r.size,
             .lines = r.lines,
             .missingGlyphs = r.missingGlyphs,
             .overflows = r.overflows,
             .box = box,
             .glyphs = {},
             .lineEnds = r.lineEnds};
  out.glyphs.reserve(r.glyphs.size());
  for (const ui::LaidGlyph& g : r.glyphs) out.glyphs.push_back({g.box, g.cluster});
  return out;
}

Text::Layout Text::ComputeLayout() const {
  // z and w are the frame's width and height; its position does not affect the layout.
  glm::vec4 rect = ui::FrameOf(*gameObject()).rect;
  return ComputeLayoutIn({rect.z, rect.w});
}

}  // namespace lumora
