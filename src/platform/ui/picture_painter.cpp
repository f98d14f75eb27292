/*
 * Shapes are painted in software into a float RGBA buffer and handed to a picture as bytes. A
 * shape method supplies a bounding box and a coverage function built on the distance to its edge;
 * Shade samples that function at pixel centres and Blend composites the colour over what is there.
 * Text takes its coverage from the font library's glyph bitmaps and also ends in Blend. The icon
 * and token painters stack these shapes on a 128 pixel square, so the order of calls decides what
 * covers what. Pixels reach a picture only on commit.
 */
#include "platform/ui/picture_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/ui/font_library.h"

namespace lumora {
namespace {

float Saturate(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Signed distance from p to a rounded rectangle centred at c with half size h.
float RoundedRectDistance(glm::vec2 p, glm::vec2 c, glm::vec2 h, float r) {
  // q is measured from the inner rectangle, shrunk by r on each side. With h (10, 5), r 2 and p 12
  // to the right of c, q is (4, -3), so the result is 4 + 0 - 2 = 2: two pixels beyond the edge at
  // 10.
  glm::vec2 q = glm::abs(p - c) - (h - glm::vec2(r));
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  glm::vec2 ab = b - a;
  // t is the nearest point's place along the segment, held to its ends. A segment of zero length
  // would divide by zero, so it counts as the point a.
  float t = glm::dot(ab, ab) > 0 ? Saturate(glm::dot(p - a, ab) / glm::dot(ab, ab)) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// Friendly, distinct token colours.
constexpr std::array<glm::vec4, 12> PALETTE = {
    glm::vec4{0.96f, 0.62f, 0.20f, 1}, glm::vec4{0.36f, 0.72f, 0.33f, 1}, glm::vec4{0.25f, 0.60f, 0.90f, 1},
    glm::vec4{0.89f, 0.35f, 0.40f, 1}, glm::vec4{0.62f, 0.45f, 0.85f, 1}, glm::vec4{0.98f, 0.80f, 0.25f, 1},
    glm::vec4{0.20f, 0.74f, 0.70f, 1}, glm::vec4{0.72f, 0.52f, 0.34f, 1}, glm::vec4{0.95f, 0.50f, 0.70f, 1},
    glm::vec4{0.50f, 0.58f, 0.66f, 1}, glm::vec4{0.55f, 0.80f, 0.25f, 1}, glm::vec4{0.90f, 0.45f, 0.20f, 1},
};

constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 DARK{0.15f, 0.15f, 0.2f, 1.0f};

}  // namespace

// A size below 1 becomes 1, so the buffer is never empty. pixels_ is sized from width_ and
// height_, which must stay declared before it.
PicturePainter::PicturePainter(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_, glm::vec4(0.0f)) {}

void PicturePainter::Clear(glm::vec4 color) { std::fill(pixels_.begin(), pixels_.end(), color); }

// Pixels outside the picture are dropped here, so callers such as DrawText need no clipping of
// their own.
void PicturePainter::Blend(int x, int y, glm::vec4 color, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float a = Saturate(color.a * coverage);
  if (a <= 0.0f) return;
  glm::vec4& dst = pixels_[static_cast<size_t>(y) * width_ + x];
  float outA = a + dst.a * (1.0f - a);
  // Colours are stored with straight alpha, so the weighted sum is divided by the new alpha. White
  // at 0.5 over opaque black gives grey 0.5 with alpha 1; over a cleared pixel it stays pure white
  // with alpha 0.5, with no dark fringe from the empty background.
  glm::vec3 rgb = outA > 0 ? (glm::vec3(color) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / outA : glm::vec3(color);
  dst = glm::vec4(rgb, outA);
}

template <class Coverage>
void PicturePainter::Shade(glm::vec4 bounds, glm::vec4 color, Coverage coverage) {
  // bounds holds two corners (x0, y0, x1, y1), not a corner and a size. It only has to enclose the
  // shape, soft edge included; a box wholly outside the picture leaves the loops with nothing to
  // do.
  int x0 = std::max(0, static_cast<int>(std::floor(bounds.x))),
      y0 = std::max(0, static_cast<int>(std::floor(bounds.y)));
  int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(bounds.z))),
      y1 = std::min(height_ - 1, static_cast<int>(std::ceil(bounds.w)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) Blend(x, y, color, coverage(glm::vec2(x + 0.5f, y + 0.5f)));
}

void PicturePainter::FillCircle(glm::vec2 c, float radius, glm::vec4 color, float softness) {
  // The floor on softness keeps the division below from being by zero. The edge ramp is s wide and
  // centred on the radius: with radius 60 and s 1, coverage is 1 at 59.5, 0.5 at 60 and 0 at 60.5.
  float s = std::max(softness, 0.01f);
  Shade({c.x - radius - s, c.y - radius - s, c.x + radius + s, c.y + radius + s}, color,
        [&](glm::vec2 p) { return Saturate((radius - glm::length(p - c)) / s + 0.5f); });
}

void PicturePainter::Ring(glm::vec2 c, float radius, float thickness, glm::vec4 color, float softness) {
  // radius runs along the middle of the band: radius 44 with thickness 6 covers 41 to 47.
  float s = std::max(softness, 0.01f), h = thickness * 0.5f;
  float outer = radius + h + s;
  Shade({c.x - outer, c.y - outer, c.x + outer, c.y + outer}, color,
        [&](glm::vec2 p) { return Saturate((h - std::abs(glm::length(p - c) - radius)) / s + 0.5f); });
}

void PicturePainter::FillRoundedRect(glm::vec4 rect, float radius, glm::vec4 color, float softness) {
  float s = std::max(softness, 0.01f);
  glm::vec2 h(rect.z * 0.5f, rect.w * 0.5f), c(rect.x + h.x, rect.y + h.y);
  // A corner radius larger than half the shorter side is cut to that half, which gives a pill: an
  // 18 wide bar with radius 9 has fully round ends.
  float r = std::clamp(radius, 0.0f, std::min(h.x, h.y));
  Shade({rect.x - s, rect.y - s, rect.x + rect.z + s, rect.y + rect.w + s}, color,
        [&](glm::vec2 p) { return Saturate(-RoundedRectDistance(p, c, h, r) / s + 0.5f); });
}

void PicturePainter::Line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color) {
  float h = thickness * 0.5f;
  // The extra pixel leaves room for the half-pixel edge ramp. The distance is taken to the end
  // points too, so lines have round caps that reach h beyond a and b.
  glm::vec2 lo = glm::min(a, b) - glm::vec2(h + 1), hi = glm::max(a, b) + glm::vec2(h + 1);
  Shade({lo, hi}, color, [&](glm::vec2 p) { return Saturate(h - SegmentDistance(p, a, b) + 0.5f); });
}

void PicturePainter::FillPolygon(std::span<const glm::vec2> pts, glm::vec4 color) {
  // Fewer than three points enclose nothing, and pts[0] below needs at least one.
  if (pts.size() < 3) return;
  glm::vec2 lo = pts[0], hi = pts[0];
  for (glm::vec2 p : pts) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Even-odd inside test, softened by the distance to the nearest edge.
  Shade({lo - glm::vec2(1.0f), hi + glm::vec2(1.0f)}, color, [&](glm::vec2 p) {
    bool inside = false;
    float nearest = 1e9f;
    // j trails i and starts at the last point, so the closing edge is included and callers need
    // not repeat the first point.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      glm::vec2 a = pts[i], b = pts[j];
      // An edge counts only when its ends lie on different sides of p.y. Horizontal edges
      // therefore never reach the division, and a vertex shared by two edges is not counted twice
      // when the outline passes through it.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
      nearest = std::min(nearest, SegmentDistance(p, a, b));
    }
    // A point 0.25 inside the nearest edge gets 0.75, one 0.25 outside gets 0.25.
    return Saturate((inside ? nearest : -nearest) + 0.5f);
  });
}

void PicturePainter::DrawText(std::string_view utf8, glm::vec2 centre, float size, glm::vec4 color, bool bold) {
  ui::FontLibrary& fonts = ui::FontLibrary::Get();
  // Fitting and wrapping are off, so the text keeps the size asked for. The box can be empty
  // because the shift below replaces the position the layout chose.
  ui::TextLayoutParams params{.fontSize = size,
                              .minFontSize = size,
                              .bold = bold,
                              .wrap = false,
                              .bestFit = false,
                              .alignment = TextAlign::MiddleCenter,
                              .box = {0.0f, 0.0f}};
  ui::TextLayoutResult layout = fonts.Layout(utf8, params);
  if (layout.glyphs.empty()) return;
  // Centre the ink, not the line box: a capital sits in the middle of a badge.
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const ui::LaidGlyph& g : layout.glyphs) {
    lo = glm::min(lo, glm::vec2(g.box.x, g.box.y));
    hi = glm::max(hi, glm::vec2(g.box.z, g.box.w));
  }
  // Ink from (2, 0) to (10, 14) has its middle at (6, 7); for a centre of (64, 64) the shift is
  // (58, 57).
  glm::vec2 shift = centre - (lo + hi) * 0.5f;
  int px = std::max(1, static_cast<int>(std::lround(size)));
  for (const ui::LaidGlyph& g : layout.glyphs) {
    ui::GlyphBitmap bm = fonts.Rasterize(g.face, g.index, px, 0);
    // The pen is rounded to a whole pixel before the bitmap's own offset is added, so glyph pixels
    // map one to one without resampling.
    int left = static_cast<int>(std::lround(g.origin.x + shift.x)) + bm.left;
    int top = static_cast<int>(std::lround(g.origin.y + shift.y)) + bm.top;
    // Bitmap rows run downwards while y runs up, and top is the line above the first row: with top
    // 50 and height 10, the rows fill y 49 down to 40.
    for (int row = 0; row < bm.height; ++row)
      for (int col = 0; col < bm.width; ++col)
        Blend(left + col, top - 1 - row, color, bm.alpha[static_cast<size_t>(row) * bm.width + col] / 255.0f);
  }
}

glm::vec4 PicturePainter::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.0f);
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void PicturePainter::ToRgba8(glm::vec4 color, uint8_t* rgba) {
  const glm::vec4 c = glm::clamp(color, 0.0f, 1.0f);
  // Clamping first keeps the product within 0 to 255; 0.5 becomes 127.5 and rounds to 128.
  for (int k = 0; k < 4; ++k) rgba[k] = static_cast<uint8_t>(std::lround(c[k] * 255.0f));
}

std::vector<uint8_t> PicturePainter::Rgba8() const {
  std::vector<uint8_t> rgba(static_cast<size_t>(width_) * height_ * 4);
  // Row 0 is the bottom while painting but the last one stored: at height 128 it goes to row 127.
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)  // stored rows from the top
      ToRgba8(pixels_[static_cast<size_t>(y) * width_ + x],
              &rgba[(static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4]);
  return rgba;
}

void PicturePainter::CommitTo(Picture picture) const { Resources::SetPixels(picture, width_, height_, Rgba8()); }

Picture PicturePainter::Commit(std::string_view name) const {
  Picture p = Resources::Register(name);
  CommitTo(p);
  return p;
}

void PicturePainter::PaintToken(Picture picture, glm::vec4 color, std::string_view label) {
  if (!picture) return;
  constexpr int SIZE = 128;
  PicturePainter p(SIZE, SIZE);
  glm::vec2 c(SIZE * 0.5f);
  p.FillCircle(c + glm::vec2(0, -3), 60, {0, 0, 0, 0.25f}, 3.0f);  // a soft drop shadow
  p.FillCircle(c, 60, WHITE);
  // The white disc of 60 stays visible around this one of 53 as a rim 7 pixels wide.
  p.FillCircle(c, 53, color);
  p.FillCircle(c + glm::vec2(-14, 16), 26, {1, 1, 1, 0.18f}, 14.0f);  // a gloss
  // The dark copy lies 3 pixels below the white one and must come first to read as its shadow.
  p.DrawText(label, c + glm::vec2(0, -2), 64, {0, 0, 0, 0.25f});
  p.DrawText(label, c + glm::vec2(0, 1), 64, WHITE);
  p.CommitTo(picture);
}

void PicturePainter::PaintNameToken(Picture picture) {
  // A picture that already has pixels is left alone, so real art is not painted over.
  if (!picture || !Resources::Pixels(picture).empty()) return;
  const std::string& name = Resources::NameOf(picture);
  std::string_view base = name;
  if (size_t slash = base.rfind('/'); slash != std::string_view::npos) base = base.substr(slash + 1);
  std::string label = base.empty()
                          ? std::string("?")
                          : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(base[0]))));
  // Only the part after the last slash is hashed, so one name gets the same colour in any folder.
  // "ab" gives 97 * 131 + 98 = 12805, and 12805 % 12 picks entry 1. Overflow of the unsigned hash
  // simply wraps.
  size_t hash = 0;
  for (char ch : base) hash = hash * 131 + static_cast<unsigned char>(ch);
  PaintToken(picture, PALETTE[hash % PALETTE.size()], label);
}

Picture PicturePainter::IconPicture(Icon icon) {
  // Indexed by the enum's value, so the order must match Icon; a new icon needs a name here and a
  // case below.
  static constexpr const char* NAMES[] = {"coin",  "gear",  "close",     "lock", "cart",  "play",
                                          "check", "sound", "vibration", "hand", "arrow", "star"};
  const char* n = NAMES[static_cast<int>(icon)];
  std::string name = std::string("Icons/") + n;
  Picture existing = Resources::Register(name);
  // Painting happens once per name; later calls return here.
  if (!Resources::Pixels(existing).empty()) return existing;

  constexpr int S = 128;
  PicturePainter p(S, S);
  glm::vec2 c(S * 0.5f);
  const float pi = std::numbers::pi_v<float>;
  switch (icon) {
    case Icon::Coin:
      p.FillCircle(c + glm::vec2(0, -4), 58, {0.78f, 0.50f, 0.08f, 1});
      p.FillCircle(c, 58, {1.0f, 0.80f, 0.18f, 1});
      p.Ring(c, 44, 6, {0.92f, 0.62f, 0.10f, 1});
      p.DrawText("$", c, 62, {0.86f, 0.55f, 0.06f, 1});
      p.FillCircle(c + glm::vec2(-20, 22), 12, {1, 1, 1, 0.45f}, 8);
      break;
    case Icon::Gear: {
      std::vector<glm::vec2> teeth;
      for (int i = 0; i < 8; ++i) {
        // The eight teeth stand 45 degrees apart, d pointing outwards and n2 across. Each narrows
        // from 22 to 16 wide, and its root at 40 is hidden by the disc of 44 painted next.
        float a = i * pi / 4;
        glm::vec2 d(std::cos(a), std::sin(a)), n2(-d.y, d.x);
        std::array<glm::vec2, 4> tooth = {c + d * 40.0f - n2 * 11.0f, c + d * 58.0f - n2 * 8.0f,
                                          c + d * 58.0f + n2 * 8.0f, c + d * 40.0f + n2 * 11.0f};
        p.FillPolygon(tooth, WHITE);
      }
      p.FillCircle(c, 44, WHITE);
      // The hole: painting is "over", so it is cut out of the coverage instead.
      for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
          float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - c);
          // Alpha is scaled from 0 at distance 17.5 to 1 at 18.5, a hole of radius 18 with a one
          // pixel edge.
          float keep = Saturate(d - 17.5f);
          p.pixels_[static_cast<size_t>(y) * S + x].a *= keep;
        }
      break;
    }
    case Icon::Close:
      p.Line({30, 30}, {98, 98}, 20, WHITE);
      p.Line({30, 98}, {98, 30}, 20, WHITE);
      break;
    case Icon::Lock:
      // The body painted next hides the ring's lower part, leaving the shackle.
      p.Ring({64, 74}, 26, 14, WHITE);
      p.FillRoundedRect({22, 10, 84, 66}, 12, WHITE);
      p.FillCircle({64, 44}, 9, DARK);
      p.FillRoundedRect({60, 22, 8, 20}, 3, DARK);
      break;
    case Icon::Cart:
      p.Line({10, 104}, {28, 104}, 10, WHITE);
      p.Line({28, 104}, {42, 48}, 10, WHITE);
      p.FillRoundedRect({34, 46, 82, 46}, 8, WHITE);
      p.FillCircle({50, 28}, 11, WHITE);
      p.FillCircle({100, 28}, 11, WHITE);
      break;
    case Icon::Play: {
      std::array<glm::vec2, 3> tri = {glm::vec2{38, 20}, glm::vec2{108, 64}, glm::vec2{38, 108}};
      p.FillPolygon(tri, WHITE);
      break;
    }
    case Icon::Check:
      p.Line({22, 66}, {52, 34}, 18, WHITE);
      p.Line({52, 34}, {106, 96}, 18, WHITE);
      break;
    case Icon::Sound: {
      std::array<glm::vec2, 6> speaker = {glm::vec2{14, 46},  glm::vec2{40, 46}, glm::vec2{70, 18},
                                          glm::vec2{70, 110}, glm::vec2{40, 82}, glm::vec2{14, 82}};
      p.FillPolygon(speaker, WHITE);
      for (float r : {28.0f, 46.0f}) {
        // Each arc is a chain of chords of 7.5 degrees. Their round caps overlap at the joints,
        // which shows no seams because the colour is opaque.
        for (int i = -6; i <= 6; ++i) {
          float a0 = i * pi / 24, a1 = (i + 1) * pi / 24;
          p.Line({60 + r * std::cos(a0), 64 + r * std::sin(a0)}, {60 + r * std::cos(a1), 64 + r * std::sin(a1)}, 9,
                 WHITE);
        }
      }
      break;
    }
    case Icon::Vibration:
      p.FillRoundedRect({40, 14, 48, 100}, 10, WHITE);
      p.FillRoundedRect({47, 26, 34, 72}, 4, DARK);
      // The marks on both sides bend outwards: the tip is at 14 on the left and 114 on the right.
      for (float x : {22.0f, 106.0f}) {
        p.Line({x, 44}, {x + (x < 64 ? -8.0f : 8.0f), 64}, 7, WHITE);
        p.Line({x + (x < 64 ? -8.0f : 8.0f), 64}, {x, 84}, 7, WHITE);
      }
      break;
    case Icon::Hand:
      p.FillRoundedRect({40, 8, 56, 64}, 22, WHITE);
      p.FillRoundedRect({48, 50, 18, 70}, 9, WHITE);
      p.FillRoundedRect({68, 46, 14, 36}, 7, WHITE);
      p.FillRoundedRect({82, 42, 14, 32}, 7, WHITE);
      p.FillRoundedRect({28, 30, 16, 34}, 8, WHITE);
      break;
    case Icon::Arrow: {
      std::array<glm::vec2, 7> arrow = {glm::vec2{16, 52},  glm::vec2{70, 52}, glm::vec2{70, 24}, glm::vec2{114, 64},
                                        glm::vec2{70, 104}, glm::vec2{70, 76}, glm::vec2{16, 76}};
      p.FillPolygon(arrow, WHITE);
      break;
    }
    case Icon::Star: {
      std::vector<glm::vec2> star;
      for (int i = 0; i < 10; ++i) {
        // Starting at pi / 2 puts the first tip straight up; radii then alternate every 36
        // degrees, giving five tips.
        float a = pi / 2 + i * pi / 5;
        float r = (i % 2 == 0) ? 60.0f : 26.0f;
        star.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
      }
      p.FillPolygon(star, {1.0f, 0.82f, 0.2f, 1});
      break;
    }
  }
  p.CommitTo(existing);
  return existing;
}

}  // namespace lumora
