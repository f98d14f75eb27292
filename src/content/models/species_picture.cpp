#include "content/models/species_picture.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "content/models/species_rig.h"
#include "core/inventory_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/job_pool.h"
#include "platform/engine/resources.h"
#include "platform/ui/picture_painter.h"

namespace lumora {
namespace {

constexpr int SUPERSAMPLE = 2;   // samples a pixel, each way
constexpr float YAW = 215.0f;    // degrees the model turns: its face (+z) towards the eye, a little aside
constexpr float PITCH = 14.0f;   // the eye looks down this much
constexpr float OUTLINE = 2.2f;  // the outline's reach, in output pixels
constexpr glm::vec4 OUTLINE_COLOR{0.11f, 0.09f, 0.16f, 0.85f};
// Where the frame cuts the figure it fades out inside a rounded square, so the corners stay clear.
constexpr float CORNER = 0.3f, FADE = 5.0f;  // of the size; in output pixels

// The world's light as the renderer has it, for a camera looking along +z.
const glm::vec3 SUN_DIRECTION = glm::normalize(glm::vec3(-0.5f, -1.0f, 0.6f));
constexpr glm::vec3 SUN_COLOR{1.0f, 0.96f, 0.88f};
constexpr glm::vec3 SKY_AMBIENT{0.55f, 0.6f, 0.7f};
constexpr glm::vec3 GROUND_AMBIENT{0.62f, 0.52f, 0.38f};
constexpr float SUN_INTENSITY = 0.62f, AMBIENT_INTENSITY = 0.75f;

// How wide the frame is, in head sizes: more for a species named by its body (the plates, the
// coils, the penguin's white front), less where the head already brings its neck or snout.
float Zoom(ResourceType species) {
  switch (species) {
    case ResourceType::GIRAFFE: return 1.25f;
    case ResourceType::CROCODILE: return 1.35f;
    case ResourceType::DEER:
    case ResourceType::CAMEL: return 1.4f;
    case ResourceType::STEGOSAURUS: return 3.2f;
    case ResourceType::PENGUIN:
    case ResourceType::SNAKE: return 2.4f;
    case ResourceType::TIGER: return 2.0f;
    default: return 1.7f;
  }
}

struct Box2 {
  glm::vec2 lo{1e9f}, hi{-1e9f};
  void Add(glm::vec2 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bool empty() const { return hi.x < lo.x; }
  glm::vec2 size() const { return hi - lo; }
};

// A triangle in view space (x right, y up, z towards the eye) with its lit colour.
struct Triangle {
  glm::vec3 a, b, c;
  glm::vec3 color;
};

glm::vec3 Lit(glm::vec3 albedo, glm::vec3 normal) {
  float sun = std::max(glm::dot(normal, -SUN_DIRECTION), 0.0f);
  glm::vec3 ambient = glm::mix(GROUND_AMBIENT, SKY_AMBIENT, normal.y * 0.5f + 0.5f);
  return glm::min(albedo * (ambient * AMBIENT_INTENSITY + SUN_COLOR * (sun * SUN_INTENSITY)), glm::vec3(1.0f));
}

// The model in its standing pose, its faces that look at the eye in view space; `head` and
// `all` collect the outlines of the head (with the trunk) and of the whole figure.
std::vector<Triangle> PosedTriangles(const species::Rig& rig, Box2& head, Box2& all) {
  const glm::mat4 world = glm::rotate(glm::mat4(1.0f), glm::radians(YAW), glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::vec3 eye = glm::vec3(0.0f, std::sin(glm::radians(PITCH)), -std::cos(glm::radians(PITCH)));
  const glm::mat4 view = glm::lookAt(eye, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  auto at = [](glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); };
  const glm::mat4 body = at({0.0f, rig.bodyY, 0.0f});
  const glm::mat4 headAt = body * at(rig.headAt);
  struct Placed {
    MeshHandle mesh;
    glm::mat4 m;
    bool head;
  };
  std::vector<Placed> parts = {{rig.body, body, false},
                               {rig.head, headAt, true},
                               {rig.trunk, headAt * at(rig.trunkAt), true},
                               {rig.tail, body * at(rig.tailAt), false}};
  for (const species::Limb& limb : rig.limbs) parts.push_back({limb.mesh, body * at(limb.at), false});

  std::vector<Triangle> out;
  std::vector<glm::vec3> moved;
  for (const Placed& part : parts) {
    const Mesh* mesh = MeshLibrary::Get(part.mesh);
    if (!mesh) continue;
    const glm::mat4 toWorld = world * part.m, toView = view * toWorld;
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(toWorld)));
    moved.clear();
    Box2& box = part.head ? head : all;
    for (const Vertex& v : mesh->vertices) {
      moved.push_back(glm::vec3(toView * glm::vec4(v.position, 1.0f)));
      box.Add(glm::vec2(moved.back()));
    }
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
      const Vertex& first = mesh->vertices[mesh->indices[i]];
      glm::vec3 n = glm::normalize(normals * first.normal);
      if (glm::dot(glm::mat3(view) * n, glm::vec3(0.0f, 0.0f, 1.0f)) <= 0.0f) continue;  // faces away
      out.push_back({moved[mesh->indices[i]], moved[mesh->indices[i + 1]], moved[mesh->indices[i + 2]],
                     Lit(glm::vec3(first.color), n)});
    }
  }
  if (!head.empty()) {
    all.Add(head.lo);
    all.Add(head.hi);
  }
  return out;
}

// The square of view space the picture shows: the head near the top, large, with as much of
// the shoulders below as the zoom allows, and never more than the whole figure.
glm::vec4 Frame(ResourceType species, const Box2& head, const Box2& all) {
  const Box2& subject = head.empty() ? all : head;
  const glm::vec2 figure = all.size();
  const float headSize = std::max(subject.size().x, subject.size().y);
  const float side = std::min(headSize * Zoom(species), std::max(figure.x, figure.y) * 1.08f);
  const float margin = side * 0.05f;
  // Across: the head a little to the side its body lies on, but wholly in.
  float x = glm::mix((subject.lo.x + subject.hi.x) * 0.5f, (all.lo.x + all.hi.x) * 0.5f, 0.3f) - side * 0.5f;
  x = std::clamp(x, subject.hi.x + margin - side, subject.lo.x - margin);
  // Down: the top of the head under the frame's top; a figure shorter than the frame is centred.
  float y = subject.hi.y + margin - side;
  if (figure.y + 2.0f * margin <= side)
    y = (all.lo.y + all.hi.y - side) * 0.5f;
  else
    y = std::max(y, all.lo.y - margin);
  return {x, y, side, side};
}

// 1 inside the rounded square of the picture, falling to 0 at its edge.
float Fade(int size, int x, int y) {
  const float half = static_cast<float>(size) * 0.5f, radius = static_cast<float>(size) * CORNER;
  const glm::vec2 q =
      glm::abs(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - half) - glm::vec2(half - radius);
  const float distance = glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  return std::clamp(-distance / FADE, 0.0f, 1.0f);
}

// Covered samples, averaged per pixel; the figure in front of a soft dark outline.
// `drawn` holds, per sample, 1 + the index of the triangle seen there, 0 where none is.
std::vector<uint8_t> Resolve(int size, const std::vector<Triangle>& triangles, const std::vector<uint32_t>& drawn) {
  const int n = size * SUPERSAMPLE;
  const size_t pixels = static_cast<size_t>(size) * size;
  std::vector<float> alpha(pixels, 0.0f);
  std::vector<glm::vec3> rgb(pixels, glm::vec3(0.0f));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int covered = 0;
      glm::vec3 sum(0.0f);
      for (int sy = 0; sy < SUPERSAMPLE; ++sy)
        for (int sx = 0; sx < SUPERSAMPLE; ++sx) {
          size_t s = static_cast<size_t>(y * SUPERSAMPLE + sy) * n + (x * SUPERSAMPLE + sx);
          if (drawn[s] == 0) continue;
          ++covered;
          sum += triangles[drawn[s] - 1].color;
        }
      size_t p = static_cast<size_t>(y) * size + x;
      if (covered == 0) continue;
      alpha[p] = static_cast<float>(covered) / (SUPERSAMPLE * SUPERSAMPLE);
      rgb[p] = sum / static_cast<float>(covered);
    }
  // The outline: the figure's coverage spread by a soft disc, looked up in a padded copy.
  const int reach = static_cast<int>(std::ceil(OUTLINE)), padded = size + 2 * reach;
  std::vector<float> spread(static_cast<size_t>(padded) * padded, 0.0f);
  for (int y = 0; y < size; ++y)
    std::copy_n(&alpha[static_cast<size_t>(y) * size], size, &spread[static_cast<size_t>(y + reach) * padded + reach]);
  struct Tap {
    int offset;
    float weight;
  };
  std::vector<Tap> taps;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      float weight = std::clamp(OUTLINE + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
      if (weight > 0.0f) taps.push_back({dy * padded + dx, weight});
    }
  // Where each row's figure begins and ends, to leave the empty ground round it alone.
  std::vector<int> rowLo(size, size), rowHi(size, -1);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (alpha[static_cast<size_t>(y) * size + x] > 0.0f) {
        rowLo[y] = std::min(rowLo[y], x);
        rowHi[y] = x;
      }
  std::vector<uint8_t> out(pixels * 4, 0);
  for (int y = 0; y < size; ++y) {
    int lo = size, hi = -1;
    for (int v = std::max(0, y - reach); v <= std::min(size - 1, y + reach); ++v) {
      lo = std::min(lo, rowLo[v]);
      hi = std::max(hi, rowHi[v]);
    }
    for (int x = std::max(0, lo - reach); x <= std::min(size - 1, hi + reach); ++x) {
      const size_t p = static_cast<size_t>(y) * size + x;
      const float a = alpha[p];
      float outline = 0.0f;
      if (a < 1.0f) {
        const float* centre = &spread[static_cast<size_t>(y + reach) * padded + x + reach];
        for (const Tap& tap : taps) outline = std::max(outline, centre[tap.offset] * tap.weight);
      }
      const float under = outline * OUTLINE_COLOR.a * (1.0f - a);
      if (a + under <= 0.0f) continue;
      const float total = (a + under) * Fade(size, x, y);
      const glm::vec3 c = (rgb[p] * a + glm::vec3(OUTLINE_COLOR) * under) / (a + under);
      for (int k = 0; k < 3; ++k) out[p * 4 + k] = static_cast<uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
      out[p * 4 + 3] = static_cast<uint8_t>(std::clamp(total, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  }
  return out;
}

// The portrait from the species' rig, made beforehand (making one registers its meshes): from
// there on it only reads the mesh library, so portraits can be drawn side by side.
std::vector<uint8_t> RenderRigPicture(const species::Rig& rig, ResourceType species, int size) {
  Box2 head, all;
  const std::vector<Triangle> triangles = PosedTriangles(rig, head, all);
  if (all.empty()) return {};
  const glm::vec4 frame = Frame(species, head, all);

  // Rasterize at SUPERSAMPLE times the size, sample centres at half pixels, rows from the top.
  const int n = size * SUPERSAMPLE;
  const float scale = static_cast<float>(n) / frame.z;
  std::vector<float> depth(static_cast<size_t>(n) * n, -INFINITY);
  std::vector<uint32_t> drawn(depth.size(), 0);
  auto toSamples = [&](glm::vec3 p) {
    return glm::vec3((p.x - frame.x) * scale, (frame.y + frame.w - p.y) * scale, p.z);
  };
  auto edge = [](glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  };
  const float last = static_cast<float>(n);
  for (uint32_t index = 0; index < triangles.size(); ++index) {
    const Triangle& t = triangles[index];
    glm::vec3 a = toSamples(t.a), b = toSamples(t.b), c = toSamples(t.c);
    if (std::max({a.x, b.x, c.x}) < 0.0f || std::min({a.x, b.x, c.x}) > last || std::max({a.y, b.y, c.y}) < 0.0f ||
        std::min({a.y, b.y, c.y}) > last)
      continue;  // outside the frame
    float area = edge(a, b, c);
    if (std::abs(area) < 1e-8f) continue;
    if (area < 0.0f) {
      std::swap(b, c);
      area = -area;
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    // Each edge function is linear along a row: w = w(x = 0) + step * x. Depth too.
    const glm::vec3 step(-(c.y - b.y), -(a.y - c.y), -(b.y - a.y));
    const float dz = (step.x * a.z + step.y * b.z + step.z * c.z) / area;
    for (int y = y0; y <= y1; ++y) {
      const glm::vec2 rowStart(0.5f, static_cast<float>(y) + 0.5f);
      const glm::vec3 w(edge(b, c, rowStart), edge(c, a, rowStart), edge(a, b, rowStart));
      // The samples of the row inside all three edges: lo <= x <= hi.
      float lo = 0.0f, hi = static_cast<float>(n - 1);
      for (int k = 0; k < 3; ++k) {
        if (step[k] == 0.0f) {
          if (w[k] < 0.0f) hi = -1.0f;
        } else if (step[k] > 0.0f) {
          lo = std::max(lo, -w[k] / step[k]);
        } else {
          hi = std::min(hi, -w[k] / step[k]);
        }
      }
      if (hi < lo) continue;
      const int x0 = static_cast<int>(std::ceil(lo)), x1 = static_cast<int>(std::floor(hi));
      float* depthRow = &depth[static_cast<size_t>(y) * n];
      uint32_t* drawnRow = &drawn[static_cast<size_t>(y) * n];
      float z = (w.x * a.z + w.y * b.z + w.z * c.z) / area + dz * static_cast<float>(x0);
      for (int x = x0; x <= x1; ++x, z += dz) {
        if (z <= depthRow[x]) continue;
        depthRow[x] = z;
        drawnRow[x] = index + 1;
      }
    }
  }
  return Resolve(size, triangles, drawn);
}

}  // namespace

std::vector<uint8_t> RenderSpeciesPicture(ResourceType species, int size) {
  if (species == ResourceType::GOLD || size <= 0) return {};
  return RenderRigPicture(species::RigOf(species), species, size);
}

// The names are registered and the rigs made in the species' order, the portraits drawn over
// the engine's job pool (each into its own slot), then handed to their pictures in that order.
void RegisterSpeciesPictures() {
  struct Portrait {
    ResourceType type;
    Picture picture;
    species::Rig rig;
    std::vector<uint8_t> rgba;
  };
  std::vector<Portrait> portraits;
  for (ResourceType type : AllResourceTypes()) {
    if (type == ResourceType::GOLD) continue;
    Picture picture = Resources::Register(InventoryManager::AnimalSpritePath(type));
    if (!Resources::Pixels(picture).empty()) continue;
    portraits.push_back({type, picture, species::RigOf(type), {}});
  }
  auto draw = [&portraits](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i)
      portraits[i].rgba = RenderRigPicture(portraits[i].rig, portraits[i].type, SPECIES_PICTURE_SIZE);
  };
  if (Engine::HasCurrent())
    Engine::Current().jobs().ParallelFor(portraits.size(), 1, draw);
  else
    draw(0, portraits.size());
  for (Portrait& p : portraits) {
    if (p.rgba.empty())
      PicturePainter::PaintNameToken(p.picture);
    else
      Resources::SetPixels(p.picture, SPECIES_PICTURE_SIZE, SPECIES_PICTURE_SIZE, std::move(p.rgba));
  }
}

}  // namespace lumora
