#include "platform/ui/font_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/engine/log.h"
#include "platform/ui/line_breaks.h"

namespace lumora::ui {
namespace {

// Regular and bold, each with its fallback.
constexpr std::array<const char*, 4> FONT_FILES = {
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};
constexpr float FIT_EPSILON = 0.5f;         // reference pixels
constexpr float BEST_FIT_STEP = 1.0f;       // reference pixels
constexpr float ESTIMATED_ADVANCE = 0.55f;  // em, when no font could be opened
// The last line of a paragraph holding one word this short gets the word before it as well.
constexpr int WIDOW_CHARACTERS = 3;
constexpr float WIDOW_SHARE = 0.25f;  // of the box's width

struct FtLibraryDeleter {
  void operator()(FT_Library l) const { FT_Done_FreeType(l); }
};
struct FtFaceDeleter {
  void operator()(FT_Face f) const { FT_Done_Face(f); }
};
struct HbFontDeleter {
  void operator()(hb_font_t* f) const { hb_font_destroy(f); }
};
struct HbBufferDeleter {
  void operator()(hb_buffer_t* b) const { hb_buffer_destroy(b); }
};
struct FtStrokerDeleter {
  void operator()(FT_Stroker s) const { FT_Stroker_Done(s); }
};
struct FtGlyphDeleter {
  void operator()(FT_Glyph g) const { FT_Done_Glyph(g); }
};

using FtLibrary = std::unique_ptr<std::remove_pointer_t<FT_Library>, FtLibraryDeleter>;
using FtFace = std::unique_ptr<std::remove_pointer_t<FT_Face>, FtFaceDeleter>;
using HbFont = std::unique_ptr<hb_font_t, HbFontDeleter>;
using HbBuffer = std::unique_ptr<hb_buffer_t, HbBufferDeleter>;
using FtStroker = std::unique_ptr<std::remove_pointer_t<FT_Stroker>, FtStrokerDeleter>;
using FtGlyph = std::unique_ptr<std::remove_pointer_t<FT_Glyph>, FtGlyphDeleter>;

struct Face {
  FtFace ft;
  HbFont hb;  // at the face's own units (unhinted), so layout scales linearly with size
  float unitsPerEm = 1000.0f;
  bool loaded() const { return ft != nullptr; }
};

// A glyph of a shaped paragraph, in em (independent of the size).
struct ShapedGlyph {
  int face = 0;
  uint32_t index = 0;
  float advance = 0;
  glm::vec2 offset{0.0f};
  glm::vec4 extents{0.0f};  // x bearing, y bearing (top), width, height (negative: down)
  uint32_t cluster = 0;
  bool space = false;        // trimmed at a line's end and dropped at a line's start
  bool breakBefore = false;  // a line may begin with this glyph (a break opportunity)
};

struct Line {
  size_t begin = 0, end = 0;  // glyphs of the paragraph
  float width = 0;            // em, without the trailing spaces
};

struct ParagraphLines {
  std::vector<Line> lines;
  int splitWords = 0;  // words wider than the whole line, cut between clusters
};

bool IsMark(hb_unicode_general_category_t c) {
  return c == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || c == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK ||
         c == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK;
}

bool IsInvisible(hb_codepoint_t cp) {
  return cp < 0x20 || cp == 0x7F || cp == 0x200B || cp == 0x200C || cp == 0x200D || cp == 0xFEFF || cp == 0x00AD;
}

}  // namespace

struct FontLibrary::Impl {
  FtLibrary library;
  std::array<Face, FONT_FILES.size()> faces;
  HbBuffer buffer{hb_buffer_create()};
  hb_language_t language = HB_LANGUAGE_INVALID;
  // Made once per language, not per text: loading ICU's rules takes a while.
  std::unique_ptr<LineBreaker> breaker = std::make_unique<LineBreaker>();
  bool anyFace = false;

  Impl() {
    FT_Library raw = nullptr;
    if (FT_Init_FreeType(&raw) != 0) {
      LogOnce("font:freetype", "FreeType could not start; texts are laid out by estimate and not drawn");
      return;
    }
    library.reset(raw);
    for (size_t i = 0; i < FONT_FILES.size(); ++i) {
      FT_Face face = nullptr;
      if (FT_New_Face(library.get(), FONT_FILES[i], 0, &face) != 0) {
        LogOnce(std::string("font:") + FONT_FILES[i],
                fmt::format("font '{}' could not be opened; its texts use the next font", FONT_FILES[i]));
        continue;
      }
      faces[i].ft.reset(face);
      hb_face_t* hbFace = hb_ft_face_create_referenced(face);
      faces[i].hb.reset(hb_font_create(hbFace));
      hb_face_destroy(hbFace);
      faces[i].unitsPerEm = static_cast<float>(face->units_per_EM ? face->units_per_EM : 1000);
      anyFace = true;
    }
    if (!anyFace)
      LogOnce("font:none", "no interface font could be opened; texts are laid out by estimate and not drawn");
  }

  // The faces to try for a style, best first.
  std::array<int, 4> Order(bool bold) const {
    return bold ? std::array<int, 4>{2, 3, 0, 1} : std::array<int, 4>{0, 1, 2, 3};
  }

  int PrimaryFace(bool bold) const {
    for (int f : Order(bold))
      if (faces[f].loaded()) return f;
    return -1;
  }

  bool Has(int face, hb_codepoint_t cp) const {
    return faces[face].loaded() && FT_Get_Char_Index(faces[face].ft.get(), cp) != 0;
  }

  // Shapes one paragraph (no line breaks inside): runs split where the font or the script
  // changes, each shaped with its script, direction and language.
  std::vector<ShapedGlyph> ShapeParagraph(std::string_view text, size_t begin, size_t end, bool bold, int& missing) {
    std::vector<ShapedGlyph> out;
    if (begin >= end) return out;
    hb_buffer_t* buf = buffer.get();
    hb_buffer_reset(buf);
    hb_buffer_add_utf8(buf, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(begin),
                       static_cast<int>(end - begin));
    unsigned count = 0;
    hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buf, &count);
    struct Cp {
      hb_codepoint_t cp;
      uint32_t cluster;
    };
    std::vector<Cp> cps(count);
    for (unsigned i = 0; i < count; ++i) cps[i] = {infos[i].codepoint, infos[i].cluster};

    hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
    int primary = PrimaryFace(bold);
    struct Run {
      size_t from, to;  // code points
      int face;
      hb_script_t script;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < cps.size(); ++i) {
      hb_codepoint_t cp = cps[i].cp;
      hb_script_t script = hb_unicode_script(ufuncs, cp);
      bool neutral = script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
      bool mark = IsMark(hb_unicode_general_category(ufuncs, cp));
      int face = -1;
      // A mark or a space stays with its run when that run's font has it.
      if (!runs.empty() && (mark || cp == ' ' || IsInvisible(cp)) && (IsInvisible(cp) || Has(runs.back().face, cp)))
        face = runs.back().face;
      if (face < 0)
        for (int f : Order(bold))
          if (Has(f, cp)) {
            face = f;
            break;
          }
      if (face < 0) {
        if (!IsInvisible(cp)) ++missing;
        face = runs.empty() ? primary : runs.back().face;
      }
      if (face < 0) face = 0;
      if (!runs.empty() && runs.back().face == face &&
          (neutral || runs.back().script == script || runs.back().script == HB_SCRIPT_COMMON)) {
        if (!neutral) runs.back().script = script;
        runs.back().to = i + 1;
        continue;
      }
      runs.push_back({i, i + 1, face, neutral ? HB_SCRIPT_COMMON : script});
    }

    for (const Run& run : runs) {
      size_t byteFrom = cps[run.from].cluster;
      size_t byteTo = run.to < cps.size() ? cps[run.to].cluster : end;
      const Face& face = faces[run.face];
      if (!face.loaded()) {  // no font at all: an estimate per code point
        for (size_t i = run.from; i < run.to; ++i) {
          ShapedGlyph g;
          g.face = run.face;
          g.advance = ESTIMATED_ADVANCE;
          g.extents = {0.0f, 0.7f, ESTIMATED_ADVANCE, -0.7f};
          g.cluster = cps[i].cluster;
          g.space = cps[i].cp == ' ';
          out.push_back(g);
        }
        continue;
      }
      hb_buffer_reset(buf);
      hb_buffer_add_utf8(buf, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(byteFrom),
                         static_cast<int>(byteTo - byteFrom));
      hb_script_t script = run.script == HB_SCRIPT_COMMON ? HB_SCRIPT_LATIN : run.script;
      hb_buffer_set_script(buf, script);
      hb_buffer_set_direction(buf, hb_script_get_horizontal_direction(script));
      if (language != HB_LANGUAGE_INVALID) hb_buffer_set_language(buf, language);
      hb_buffer_guess_segment_properties(buf);
      hb_shape(face.hb.get(), buf, nullptr, 0);
      unsigned n = 0;
      hb_glyph_info_t* gi = hb_buffer_get_glyph_infos(buf, &n);
      hb_glyph_position_t* gp = hb_buffer_get_glyph_positions(buf, &n);
      float em = face.unitsPerEm;
      for (unsigned i = 0; i < n; ++i) {
        ShapedGlyph g;
        g.face = run.face;
        g.index = gi[i].codepoint;
        g.advance = static_cast<float>(gp[i].x_advance) / em;
        g.offset = {static_cast<float>(gp[i].x_offset) / em, static_cast<float>(gp[i].y_offset) / em};
        hb_glyph_extents_t ext{};
        if (hb_font_get_glyph_extents(face.hb.get(), g.index, &ext))
          g.extents = {ext.x_bearing / em, ext.y_bearing / em, ext.width / em, ext.height / em};
        g.cluster = gi[i].cluster;
        char c = g.cluster < text.size() ? text[g.cluster] : '\0';
        g.space = c == ' ' || c == '\t';
        out.push_back(g);
      }
    }
    return out;
  }

  // A line may begin only at a glyph starting a cluster whose byte offset is one of the
  // text's break opportunities; the glyphs of a paragraph are in logical order, so their
  // clusters ascend.
  static void MarkBreaks(std::vector<ShapedGlyph>& glyphs, const std::vector<LineBreak>& breaks) {
    auto next = breaks.begin();
    for (size_t i = 1; i < glyphs.size(); ++i) {
      uint32_t cluster = glyphs[i].cluster;
      if (cluster == glyphs[i - 1].cluster) continue;
      while (next != breaks.end() && next->offset < cluster) ++next;
      glyphs[i].breakBefore = next != breaks.end() && next->offset == cluster;
    }
  }

  static float WidthOf(const std::vector<ShapedGlyph>& glyphs, size_t from, size_t to) {
    float w = 0, trimmed = 0;
    for (size_t i = from; i < to; ++i) {
      w += glyphs[i].advance;
      if (!glyphs[i].space) trimmed = w;
    }
    return trimmed;
  }

  // Greedy breaking at the break opportunities; a word wider than the whole line is cut between
  // clusters and counted, so best fit can shrink the text rather than cut it. maxWidth is in
  // em; no limit when not wrapping.
  static ParagraphLines BreakLines(const std::vector<ShapedGlyph>& glyphs, float maxWidth, bool wrap) {
    ParagraphLines out;
    std::vector<Line>& lines = out.lines;
    Line line;
    float pen = 0;
    size_t lastBreak = SIZE_MAX;  // the last glyph of this line that could begin the next
    auto finish = [&](size_t end) {
      line.end = end;
      line.width = WidthOf(glyphs, line.begin, end);
      lines.push_back(line);
      line = Line{end, end, 0};
      // Spaces that start a new line after a cut are dropped.
      while (line.begin < glyphs.size() && glyphs[line.begin].space) ++line.begin;
      line.end = line.begin;
      pen = 0;
      lastBreak = SIZE_MAX;
    };
    for (size_t i = 0; i < glyphs.size(); ++i) {
      if (i < line.begin) continue;
      const ShapedGlyph& g = glyphs[i];
      if (g.breakBefore && i > line.begin) lastBreak = i;
      if (wrap && !g.space && i > line.begin && pen + g.advance > maxWidth + 1e-4f) {
        if (lastBreak != SIZE_MAX) {
          finish(lastBreak);
          i = line.begin - 1;  // re-lay the glyphs after the break on the new line
          continue;
        }
        // A word wider than the line: cut before this glyph, never inside a cluster.
        size_t cut = i;
        while (cut > line.begin + 1 && glyphs[cut].cluster == glyphs[cut - 1].cluster) --cut;
        ++out.splitWords;
        finish(cut);
        i = line.begin - 1;
        continue;
      }
      pen += g.advance;
    }
    line.end = glyphs.size();
    line.width = WidthOf(glyphs, line.begin, line.end);
    lines.push_back(line);
    if (wrap) KeepLastWordCompany(glyphs, lines, maxWidth);
    return out;
  }

  // A short word alone on a paragraph's last line takes the previous line's last word down
  // with it, when the two fit together.
  static void KeepLastWordCompany(const std::vector<ShapedGlyph>& glyphs, std::vector<Line>& lines, float maxWidth) {
    if (lines.size() < 2) return;
    Line& last = lines.back();
    Line& previous = lines[lines.size() - 2];
    if (last.begin >= last.end || !glyphs[last.begin].breakBefore) return;  // empty, or a cut word
    int characters = 0;
    for (size_t i = last.begin; i < last.end; ++i) {
      if (i > last.begin && glyphs[i].breakBefore) return;  // more than one word
      if (!glyphs[i].space && (i == last.begin || glyphs[i].cluster != glyphs[i - 1].cluster)) ++characters;
    }
    if (characters > WIDOW_CHARACTERS && last.width >= maxWidth * WIDOW_SHARE) return;
    size_t from = SIZE_MAX;  // the previous line's last word
    for (size_t i = previous.end; i-- > previous.begin + 1;)
      if (glyphs[i].breakBefore) {
        from = i;
        break;
      }
    if (from == SIZE_MAX) return;
    float joined = WidthOf(glyphs, from, last.end);
    if (joined > maxWidth + 1e-4f) return;
    previous.end = from;
    previous.width = WidthOf(glyphs, previous.begin, from);
    last.begin = from;
    last.width = joined;
  }
};

FontLibrary& FontLibrary::Get() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {}
FontLibrary::~FontLibrary() = default;

bool FontLibrary::available() const { return impl_->anyFace; }

void FontLibrary::SetLanguage(std::string_view code) {
  impl_->language =
      code.empty() ? HB_LANGUAGE_INVALID : hb_language_from_string(code.data(), static_cast<int>(code.size()));
  impl_->breaker = std::make_unique<LineBreaker>(code);
}

TextLayoutResult FontLibrary::Layout(std::string_view text, const TextLayoutParams& p) {
  Impl& im = *impl_;
  TextLayoutResult result;

  // 1. Shape each paragraph once, in em, and mark where its lines may begin.
  struct Paragraph {
    std::vector<ShapedGlyph> glyphs;
    uint32_t end = 0;  // byte offset of its "\n" (or the text's end)
  };
  std::vector<Paragraph> paragraphs;
  const std::vector<LineBreak> breaks = p.wrap ? im.breaker->Opportunities(text) : std::vector<LineBreak>{};
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    size_t stop = nl == std::string_view::npos ? text.size() : nl;
    size_t end = stop;
    if (end > start && text[end - 1] == '\r') --end;
    paragraphs.push_back(
        {im.ShapeParagraph(text, start, end, p.bold, result.missingGlyphs), static_cast<uint32_t>(end)});
    Impl::MarkBreaks(paragraphs.back().glyphs, breaks);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }

  int primary = im.PrimaryFace(p.bold);
  float ascender = 1.069f, descender = -0.293f, lineGap = 0.0f;
  if (primary >= 0) {
    hb_font_extents_t ext{};
    hb_font_get_h_extents(im.faces[primary].hb.get(), &ext);
    float em = im.faces[primary].unitsPerEm;
    ascender = ext.ascender / em;
    descender = ext.descender / em;
    lineGap = ext.line_gap / em;
  }
  float lineHeight = ascender - descender + lineGap;

  // 2. Break into lines at a size; the largest size that fits wins when best fit is on. A size
  // at which a word has to be cut does not fit: only the smallest may cut one. The lines judged
  // here are the lines drawn.
  int splitWords = 0;
  auto breakAll = [&](float size, std::vector<std::vector<Line>>& out, float& widest) {
    out.clear();
    widest = 0;
    splitWords = 0;
    int count = 0;
    for (const Paragraph& para : paragraphs) {
      ParagraphLines broken = Impl::BreakLines(para.glyphs, size > 0 ? p.box.x / size : 0.0f, p.wrap);
      splitWords += broken.splitWords;
      out.push_back(std::move(broken.lines));
      for (const Line& l : out.back()) widest = std::max(widest, l.width * size);
      count += static_cast<int>(out.back().size());
    }
    return count;
  };
  auto fits = [&](float size, int count, float widest) {
    return widest <= p.box.x + FIT_EPSILON && count * lineHeight * size <= p.box.y + FIT_EPSILON;
  };

  std::vector<std::vector<Line>> lines;
  float widest = 0;
  float size = std::max(p.fontSize, 1.0f);
  float smallest = std::max(std::min(p.minFontSize, size), 1.0f);
  int count = breakAll(size, lines, widest);
  if (p.bestFit && (splitWords > 0 || !fits(size, count, widest))) {
    float s = size;
    while (s > smallest) {
      s = std::max(smallest, s - BEST_FIT_STEP);
      count = breakAll(s, lines, widest);
      if (splitWords == 0 && fits(s, count, widest)) break;
    }
    size = s;
  }
  result.fontSize = size;
  result.lines = count;
  result.size = {widest, count * lineHeight * size};
  result.overflows = !fits(size, count, widest);

  // 3. Place the glyphs: lines aligned in the box, the block aligned vertically.
  int a = static_cast<int>(p.alignment);
  int column = a % 3, row = a / 3;  // column: left, centre, right; row: upper, middle, lower
  float top = row == 0 ? p.box.y : row == 1 ? (p.box.y + result.size.y) * 0.5f : result.size.y;
  float baseline = top - (ascender + lineGap * 0.5f) * size;
  for (size_t pi = 0; pi < paragraphs.size(); ++pi) {
    const auto& glyphs = paragraphs[pi].glyphs;
    for (const Line& line : lines[pi]) {
      result.lineEnds.push_back(line.end < glyphs.size() ? glyphs[line.end].cluster : paragraphs[pi].end);
      float w = line.width * size;
      float pen = column == 0 ? 0.0f : column == 1 ? (p.box.x - w) * 0.5f : p.box.x - w;
      for (size_t i = line.begin; i < line.end; ++i) {
        const ShapedGlyph& g = glyphs[i];
        LaidGlyph laid;
        laid.face = g.face;
        laid.index = g.index;
        laid.cluster = g.cluster;
        laid.origin = {pen + g.offset.x * size, baseline + g.offset.y * size};
        laid.box = {laid.origin.x + g.extents.x * size, laid.origin.y + (g.extents.y + g.extents.w) * size,
                    laid.origin.x + (g.extents.x + g.extents.z) * size, laid.origin.y + g.extents.y * size};
        pen += g.advance * size;
        if (!g.space) result.glyphs.push_back(laid);
      }
      baseline -= lineHeight * size;
    }
  }
  return result;
}

GlyphBitmap FontLibrary::Rasterize(int faceIndex, uint32_t index, int pixelSize, int outlinePixels) {
  GlyphBitmap out;
  Impl& im = *impl_;
  if (faceIndex < 0 || faceIndex >= static_cast<int>(im.faces.size()) || !im.faces[faceIndex].loaded()) return out;
  FT_Face face = im.faces[faceIndex].ft.get();
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(pixelSize, 1))) != 0) return out;
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0) return out;

  FT_Glyph raw = nullptr;
  if (FT_Get_Glyph(face->glyph, &raw) != 0) return out;
  FtGlyph glyph(raw);
  if (outlinePixels > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Stroker rawStroker = nullptr;
    if (FT_Stroker_New(im.library.get(), &rawStroker) == 0) {
      FtStroker stroker(rawStroker);
      FT_Stroker_Set(stroker.get(), outlinePixels * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
      FT_Glyph stroked = glyph.release();
      // On success the glyph is replaced by its outer border; on failure it is kept as it was.
      FT_Glyph_StrokeBorder(&stroked, stroker.get(), 0, 1);
      glyph.reset(stroked);
    }
  }
  FT_Glyph bitmapGlyph = glyph.release();
  if (FT_Glyph_To_Bitmap(&bitmapGlyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
    glyph.reset(bitmapGlyph);
    return out;
  }
  glyph.reset(bitmapGlyph);
  auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph.get());
  const FT_Bitmap& bm = bg->bitmap;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.left = bg->left;
  out.top = bg->top;
  out.alpha.resize(static_cast<size_t>(out.width) * out.height);
  for (int r = 0; r < out.height; ++r) {
    const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
      std::memcpy(&out.alpha[static_cast<size_t>(r) * out.width], src, static_cast<size_t>(out.width));
    } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
      for (int c = 0; c < out.width; ++c)
        out.alpha[static_cast<size_t>(r) * out.width + c] = (src[c >> 3] & (0x80 >> (c & 7))) ? 255 : 0;
    }
  }
  return out;
}

}  // namespace lumora::ui
