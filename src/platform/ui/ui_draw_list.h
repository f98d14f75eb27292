#pragma once
// What the interface draws in a frame, built without GL (private to src/platform/ui): textured
// quads in clip space, grouped into batches that share a texture, and the glyph atlases they
// sample. The GL backend uploads and draws it; tests can read it headless.
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <tuple>
#include <vector>

namespace lumora::ui {

struct Vertex {
  glm::vec4 clip{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};   // straight alpha
  glm::vec2 local{0.0f};   // from the rectangle's centre, in the element's units
  glm::vec2 half{0.0f};    // half the rectangle's size
  glm::vec4 params{0.0f};  // corner radius, radial fill (0/1), fill amount, screen pixels per unit
};

struct TextureRef {
  enum class Kind { White, Picture, Atlas };
  Kind kind = Kind::White;
  uint32_t id = 0;  // picture id or atlas page id
  bool operator==(const TextureRef&) const = default;
};

struct Batch {
  TextureRef texture;
  size_t first = 0;
  size_t count = 0;  // vertices
};

struct DrawList {
  std::vector<Vertex> vertices;
  std::vector<Batch> batches;
  void Clear() {
    vertices.clear();
    batches.clear();
  }
  void Add(TextureRef texture, const Vertex (&quad)[4]);
};

// One R8 page of glyphs.
struct AtlasPage {
  static constexpr int SIZE = 1024;
  uint32_t id = 0;
  std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(SIZE) * SIZE, 0);
  bool dirty = true;
  int penX = 1, penY = 1, rowHeight = 0;
};

// Glyph bitmaps by font size bucket: each bucket has its own pages.
class GlyphAtlases {
 public:
  struct Slot {
    uint32_t page = 0;
    glm::vec4 uv{0.0f};  // u0, v0 (top), u1, v1
    int width = 0, height = 0, left = 0, top = 0;
  };
  // The pixel size a text of this many screen pixels is rasterised at.
  static int Bucket(float pixels);
  const Slot& Get(int face, uint32_t glyph, int bucket, int outlinePixels);
  std::vector<AtlasPage>& pages() { return pages_; }

 private:
  struct Bucketed {
    std::vector<size_t> pages;  // indexes into pages_
  };
  using Key = std::tuple<int, uint32_t, int, int>;
  std::map<Key, Slot> slots_;
  std::map<int, Bucketed> buckets_;
  std::vector<AtlasPage> pages_;
};

// Every canvas that draws, in order, into list; viewport in pixels.
void BuildDrawList(DrawList& list, GlyphAtlases& atlases, glm::vec2 viewport);

}  // namespace lumora::ui
