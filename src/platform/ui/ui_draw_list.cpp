/*
 * Turns the enabled canvases into one flat list of textured quads. BuildDrawList picks a
 * clip-space matrix for a canvas and walks its objects depth first, handing frame and gathered
 * alpha down to the children. An object's images, then its texts, then its children append their
 * quads, and that is also the paint order. Glyph quads take their bitmaps from GlyphAtlases, which
 * marks a page dirty when it adds to it, so the list has to be built before pages are uploaded.
 */
#include "platform/ui/ui_draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font_library.h"
#include "platform/ui/image.h"
#include "platform/ui/picture_painter.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tree.h"

namespace lumora::ui {
namespace {

constexpr std::array<int, 22> BUCKETS = {8,  10, 12, 14, 16, 18, 20, 22, 24, 28,  32,
                                         36, 40, 44, 48, 56, 64, 72, 80, 96, 112, 128};
constexpr glm::vec4 PRESSED_TINT{0.85f, 0.85f, 0.85f, 1.0f};

// Starts at 1, so the page 0 of an empty Slot names no page.
uint32_t NextPageId() {
  static uint32_t next = 0;
  return ++next;
}

struct Walk {
  DrawList& list;
  GlyphAtlases& atlases;
  glm::mat4 viewProjection{1.0f};

  void Visit(GameObject& o, const Frame& parent, float alpha) {
    if (!o.activeSelf()) return;
    // Has to run before the matrix is read: for a root canvas it writes the transform that
    // localToWorldMatrix uses.
    Frame f = FrameInParent(o, parent);
    // Group alphas multiply down the tree: 0.5 inside 0.5 leaves 0.25. At zero the whole subtree
    // is skipped.
    for (CanvasGroup* g : o.GetComponents<CanvasGroup>())
      if (g->enabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    if (alpha <= 0.0f) return;
    glm::mat4 toClip = viewProjection * o.transform.localToWorldMatrix();
    float ppu = PixelsPerUnit(o);
    for (Image* img : o.GetComponents<Image>())
      if (img->enabled()) DrawImage(o, *img, f, toClip, alpha, ppu);
    for (Text* text : o.GetComponents<Text>())
      if (text->enabled() && !text->text.empty()) DrawText(*text, f, toClip, alpha, ppu);
    for (Transform* child : o.transform.children()) Visit(*child->gameObject(), f, alpha);
  }

  // r is the part that is drawn, full the whole element. local and half come from full, so a
  // partly filled image keeps the corners of its complete shape. Lower vertices take uv.w because
  // v grows downwards.
  void Quad(TextureRef tex, const glm::mat4& toClip, glm::vec4 r, glm::vec4 uv, glm::vec4 color, glm::vec4 full,
            glm::vec4 params) {
    glm::vec2 centre((full.x + full.z) * 0.5f, (full.y + full.w) * 0.5f);
    glm::vec2 half((full.z - full.x) * 0.5f, (full.w - full.y) * 0.5f);
    auto v = [&](float x, float y, float u, float vv) {
      return Vertex{toClip * glm::vec4(x, y, 0.0f, 1.0f), {u, vv}, color, glm::vec2(x, y) - centre, half, params};
    };
    Vertex quad[4] = {v(r.x, r.y, uv.x, uv.w), v(r.z, r.y, uv.z, uv.w), v(r.z, r.w, uv.z, uv.y),
                      v(r.x, r.w, uv.x, uv.y)};
    list.Add(tex, quad);
  }

  void DrawImage(GameObject& o, Image& img, const Frame& f, const glm::mat4& toClip, float alpha, float ppu) {
    glm::vec4 r = LocalRect(f);
    if (r.z <= r.x || r.w <= r.y) return;
    TextureRef tex;
    if (img.picture) {
      if (Resources::Pixels(img.picture).empty()) PicturePainter::PaintNameToken(img.picture);
      if (!Resources::Pixels(img.picture).empty()) tex = {TextureRef::Kind::Picture, img.picture.id};
    }
    glm::vec4 color = img.color;
    if (auto* b = o.GetComponent<Button>()) {
      if (!b->interactable)
        color *= b->disabledTint;
      else if (b->pressed())
        color *= PRESSED_TINT;
    }
    color.a *= alpha;
    if (color.a <= 0.0f) return;
    glm::vec4 full = r, uv{0.0f, 0.0f, 1.0f, 1.0f};
    float amount = std::clamp(img.fillAmount, 0.0f, 1.0f);
    float radial = 0.0f;
    switch (img.fillMethod) {
      case Image::FillMethod::None: break;
      // Cropped, not squeezed: at amount 0.25 a 200 wide image draws its left 50 units with u from
      // 0 to 0.25.
      case Image::FillMethod::Horizontal:
        r.z = r.x + (r.z - r.x) * amount;
        uv.z = amount;
        break;
      // Fills from the bottom edge; at 0.25 v runs from 0.75 to 1, the picture's lowest quarter.
      case Image::FillMethod::Vertical:
        r.w = r.y + (r.w - r.y) * amount;
        uv.y = 1.0f - amount;
        break;
      case Image::FillMethod::Radial: radial = 1.0f; break;
    }
    if (amount <= 0.0f && img.fillMethod != Image::FillMethod::None) return;
    // At most half the shorter side: 200 x 40 allows a radius of 20.
    float radius = std::min(img.cornerRadius, 0.5f * std::min(full.z - full.x, full.w - full.y));
    Quad(tex, toClip, r, uv, color, full, {std::max(radius, 0.0f), radial, amount, ppu});
  }

  void DrawText(const Text& text, const Frame& f, const glm::mat4& toClip, float alpha, float ppu) {
    const TextLayoutResult& layout = text.DetailedLayoutIn({f.rect.z, f.rect.w});
    if (layout.glyphs.empty() || layout.fontSize <= 0.0f) return;
    glm::vec4 r = LocalRect(f);
    // Font size 30 at 1.5 pixels per unit asks for 45 pixels and gets bucket 44, so k is 30 / 44,
    // about 0.68.
    int bucket = GlyphAtlases::Bucket(layout.fontSize * ppu);
    float k = layout.fontSize / static_cast<float>(bucket);  // element units per bitmap pixel
    auto pass = [&](glm::vec4 color, glm::vec2 offset, int outline) {
      color.a *= alpha;
      if (color.a <= 0.0f) return;
      for (const LaidGlyph& g : layout.glyphs) {
        const GlyphAtlases::Slot& s = atlases.Get(g.face, g.index, bucket, outline);
        if (s.width == 0 || s.height == 0) continue;
        float x0 = r.x + g.origin.x + s.left * k + offset.x;
        float y1 = r.y + g.origin.y + s.top * k + offset.y;
        glm::vec4 q{x0, y1 - s.height * k, x0 + s.width * k, y1};
        Quad({TextureRef::Kind::Atlas, s.page}, toClip, q, s.uv, color, q, {0.0f, 0.0f, 1.0f, ppu});
      }
    };
    // Shadow, outline and fill are painted in that order so the fill ends on top. With an outline
    // the shadow uses the outlined glyphs too, to match their silhouette.
    if (text.shadowOffset != glm::vec2(0.0f)) {
      int outline = text.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(text.outlineWidth / k))) : 0;
      pass(text.shadowColor, text.shadowOffset, outline);
    }
    if (text.outlineWidth > 0.0f)
      pass(text.outlineColor, {0.0f, 0.0f}, std::max(1, static_cast<int>(std::lround(text.outlineWidth / k))));
    pass(text.color, {0.0f, 0.0f}, 0);
  }
};

}  // namespace

// Only the last batch can grow. Joining an earlier one with the same texture would draw this quad
// below whatever came between.
void DrawList::Add(TextureRef texture, const Vertex (&quad)[4]) {
  if (batches.empty() || !(batches.back().texture == texture)) batches.push_back({texture, vertices.size(), 0});
  for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back(quad[i]);
  batches.back().count += 6;
}

// A bitmap may be magnified by up to 8% before the next bucket is taken: 8.5 stays at 8, 9 goes to
// 10.
int GlyphAtlases::Bucket(float pixels) {
  for (int b : BUCKETS)
    if (pixels <= static_cast<float>(b) * 1.08f) return b;
  return BUCKETS.back();
}

const GlyphAtlases::Slot& GlyphAtlases::Get(int face, uint32_t glyph, int bucket, int outlinePixels) {
  Key key{face, glyph, bucket, outlinePixels};
  if (auto it = slots_.find(key); it != slots_.end()) return it->second;
  // An empty or oversized bitmap leaves a zero-sized slot, which is cached too, so DrawText skips
  // it and it is not rasterised again.
  Slot slot;
  GlyphBitmap bm = FontLibrary::Get().Rasterize(face, glyph, bucket, outlinePixels);
  if (bm.width > 0 && bm.height > 0 && bm.width + 2 < AtlasPage::SIZE && bm.height + 2 < AtlasPage::SIZE) {
    Bucketed& b = buckets_[bucket];
    AtlasPage* page = b.pages.empty() ? nullptr : &pages_[b.pages.back()];
    auto fits = [&](AtlasPage& p) {
      if (p.penX + bm.width + 1 > AtlasPage::SIZE) {
        p.penX = 1;
        p.penY += p.rowHeight + 1;
        p.rowHeight = 0;
      }
      return p.penY + bm.height + 1 <= AtlasPage::SIZE;
    };
    if (!page || !fits(*page)) {
      // emplace_back may move the pages, so page is taken afresh here and buckets keep indexes,
      // not pointers.
      pages_.emplace_back();
      pages_.back().id = NextPageId();
      b.pages.push_back(pages_.size() - 1);
      page = &pages_.back();
    }
    for (int row = 0; row < bm.height; ++row)
      std::memcpy(&page->pixels[static_cast<size_t>(page->penY + row) * AtlasPage::SIZE + page->penX],
                  &bm.alpha[static_cast<size_t>(row) * bm.width], static_cast<size_t>(bm.width));
    float inv = 1.0f / AtlasPage::SIZE;
    slot = {
        page->id, {page->penX * inv, page->penY * inv, (page->penX + bm.width) * inv, (page->penY + bm.height) * inv},
        bm.width, bm.height,
        bm.left,  bm.top};
    // The one pixel gap keeps linear filtering from picking up the neighbouring glyph.
    page->penX += bm.width + 1;
    page->rowHeight = std::max(page->rowHeight, bm.height);
    page->dirty = true;
  }
  return slots_.emplace(key, slot).first->second;
}

void BuildDrawList(DrawList& list, GlyphAtlases& atlases, glm::vec2 viewport) {
  list.Clear();
  // Maps pixels to clip space: with a 1920 wide viewport x = 960 gives 960 * 2 / 1920 - 1 = 0.
  glm::mat4 overlay(1.0f);
  overlay[0][0] = 2.0f / std::max(viewport.x, 1.0f);
  overlay[1][1] = 2.0f / std::max(viewport.y, 1.0f);
  overlay[3] = glm::vec4(-1.0f, -1.0f, 0.0f, 1.0f);
  glm::mat4 world(1.0f);
  if (Camera* cam = Camera::main()) world = cam->ProjectionMatrix() * cam->ViewMatrix();
  for (Canvas* canvas : CanvasesInDrawOrder()) {
    bool inWorld = canvas->renderMode == Canvas::RenderMode::WorldSpace;
    if (inWorld && !Camera::main()) continue;
    Walk walk{list, atlases, inWorld ? world : overlay};
    walk.Visit(*canvas->gameObject(), Frame{}, 1.0f);
  }
}

}  // namespace lumora::ui
