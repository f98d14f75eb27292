#include "content/zoo/pads.h"

#include <fmt/format.h>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>

#include "content/biome/biome_props.h"
#include "content/interface/widgets.h"
#include "content/models/island.h"
#include "content/models/model_mesh.h"
#include "content/models/props.h"
#include "content/models/species_model.h"
#include "content/zoo/floor_dressing.h"
#include "core/game_names.h"
#include "core/inventory_manager.h"
#include "platform/animation/animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/physics.h"
#include "platform/render/shapes.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/picture_painter.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/canvas_camera_rotator.h"
#include "ui/world_label_fade.h"
#include "zoo/ai_animal_enclos.h"
#include "zoo/enclos.h"
#include "zoo/food_filler.h"
#include "zoo/money_table.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora {
namespace {

using models::Place;
using models::Rgb;

constexpr float HALF_CELL = PAD_CELL_SIZE * 0.5f;
constexpr float SLAB = FLOOR_TOP;         // floor thickness; its top stands just proud of the grass
constexpr float PATH_THICKNESS = 0.012f;  // the path strips lie on the tile
// The pen, in the cell's own coordinates: closed fences 1 unit inside the cell's sides and
// 0.35 inside its back, deep enough for the elephant's swinging trunk to turn
// round with room to spare; the front strip beyond it holds the gate, the waypoint and the
// money table.
constexpr float PEN_HALF_WIDTH = HALF_CELL - 1.0f;
constexpr float PEN_BACK = -(HALF_CELL - 0.35f);
constexpr float PEN_FRONT = 0.0f;
constexpr float FENCE_HEIGHT = 0.9f, FENCE_THICKNESS = 0.16f;
// The ground inside the fence, between the runs' inner faces.
constexpr glm::vec2 PEN_INSIDE_MIN{-PEN_HALF_WIDTH + FENCE_THICKNESS * 0.5f, PEN_BACK + FENCE_THICKNESS * 0.5f};
constexpr glm::vec2 PEN_INSIDE_MAX{PEN_HALF_WIDTH - FENCE_THICKNESS * 0.5f, PEN_FRONT - FENCE_THICKNESS * 0.5f};
// Room beyond the body's outline over its clips, for the blend between standing and walking.
constexpr float PEN_ANIMAL_SWING = 0.03f;
constexpr glm::vec3 WAYPOINT_IN_CELL{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 MONEY_TABLE_IN_CELL{2.3f, 0.0f, 1.4f};
constexpr glm::vec3 OUT_OF_FOOD_SIGN_IN_CELL{0.0f, 2.75f, 0.0f};  // over the gate, out of the feeding view
// The enclosure's trigger: the gate's forecourt, holding the waypoint and the visitors' spread
// around it; the money table's trigger begins more than a keeper's width beside it, so the
// keeper never stands in both.
constexpr float TRIGGER_HALF_WIDTH = 1.0f;
constexpr float TRIGGER_NEAR = 0.1f, TRIGGER_FAR = 2.0f;
// The mat painted over the trigger's footprint, where the keeper steps to open the panel: a
// white border round a coral fill, lying on the visitors' path strip.
constexpr float GATE_MAT_BORDER = 0.12f;
constexpr float GATE_MAT_CORNER = 0.3f;
// It reaches half a unit beyond the table's front and back, which are solid, so a keeper
// walking up to the table stands in it.
constexpr glm::vec3 MONEY_TRIGGER_SIZE{0.8f, 2.0f, 1.9f};
constexpr float PEN_ANIMAL_SPEED = 1.2f;  // a stroll: pen animals never run
constexpr glm::vec3 FEEDER_IN_CELL{-1.6f, 0.0f, -1.6f};

glm::vec4 LawnOf(BiomeType biome) {
  switch (biome) {
    case BiomeType::FOREST: return Rgb(0x6FC25A);
    case BiomeType::JUNGLE: return Rgb(0x4FBF6A);
    case BiomeType::ARCTIC: return Rgb(0xB9E4D2);
    case BiomeType::JURASSIC: return Rgb(0xA6C05A);
    case BiomeType::SAVANA:
    default: return Rgb(0xA9D864);
  }
}

std::string LawnName(BiomeType biome) { return fmt::format("PadFloor/{}", static_cast<int>(biome)); }

struct PenLook {
  glm::vec4 ground, fence, post;
  glm::vec4 accent;  // the trough's painted band
  glm::vec4 stone;   // the pool's rim and the rocks
  glm::vec4 water;
};

PenLook PenLookOf(BiomeType biome) {
  switch (biome) {
    case BiomeType::FOREST:
      return {Rgb(0x7FA650), Rgb(0x7A4E2B), Rgb(0x5C3A20), Rgb(0xE0524A), Rgb(0x9A9A92), Rgb(0x49AEE8)};
    case BiomeType::JUNGLE:
      return {Rgb(0x5E9E4A), Rgb(0xB59A52), Rgb(0x7E6A32), Rgb(0xF25C9A), Rgb(0x8A8472), Rgb(0x3FC1C9)};
    case BiomeType::ARCTIC:
      return {Rgb(0xE8F1F6), Rgb(0xF7FAFC), Rgb(0xA9C4D6), Rgb(0x3E8EDE), Rgb(0xB8C6D2), Rgb(0x6FD3F2)};
    case BiomeType::JURASSIC:
      return {Rgb(0x9A8262), Rgb(0x5E534A), Rgb(0x3E3630), Rgb(0xF08A24), Rgb(0x6E645A), Rgb(0x4FB6D8)};
    case BiomeType::SAVANA:
    default: return {Rgb(0xE2C27A), Rgb(0x9B6B3D), Rgb(0x6E4726), Rgb(0xF0A030), Rgb(0xA8967E), Rgb(0x4CB8E6)};
  }
}

MeshHandle Slab(const std::string& name, glm::vec4 color, float inset) {
  return models::SharedMesh(name, [=] {
    Mesh m;
    m.Append(shapes::Box({PAD_CELL_SIZE - inset, SLAB, PAD_CELL_SIZE - inset}, color),
             Place({0.0f, SLAB * 0.5f, 0.0f}));
    return m;
  });
}

void AddWalkableCollider(GameObject* object, float inset) {
  object->layer = Layer::Walkable;
  auto* box = object->AddComponent<BoxCollider>();
  box->isStatic = true;
  box->center = {0.0f, SLAB * 0.5f, 0.0f};
  box->size = {PAD_CELL_SIZE - inset, SLAB, PAD_CELL_SIZE - inset};
}

// A canvas standing over the pad, kept turned towards the keeper's camera.
GameObject* WorldCanvas(Scene& scene, GameObject* pad, const char* name, glm::vec3 at) {
  GameObject* object = scene.Create(name, pad);
  object->transform.localPosition = at;
  object->AddComponent<CanvasCameraRotator>();
  auto* canvas = object->AddComponent<Canvas>();
  canvas->renderMode = Canvas::RenderMode::WorldSpace;
  canvas->worldScale = 0.01f;
  object->AddComponent<RectTransform>()->SetSizeDelta({400.0f, 160.0f});
  // Fades out where it would draw under the HUD or off the screen's edge.
  object->AddComponent<WorldLabelFade>()->group = object->AddComponent<CanvasGroup>();
  return object;
}

void AddPriceDisplay(Scene& scene, GameObject* pad, Platform* platform) {
  GameObject* canvas =
      WorldCanvas(scene, pad, "Canvas", Platform::relativeCenterPosition + glm::vec3(0.0f, 1.2f, 0.0f));
  GameObject* label = scene.Create("Price", canvas);
  label->AddComponent<RectTransform>()->Stretch();
  auto* text = label->AddComponent<Text>("0");
  text->fontSize = 110.0f;
  text->color = Rgb(0xFFFFFF);
  platform->canvas = canvas;
}

// An enclosure pad for sale says what it holds: the species' picture in a round badge beside
// its price.
void AddSpeciesBadge(Scene& scene, Platform* platform, ResourceType species) {
  GameObject* canvas = platform->canvas.Get();
  if (!canvas) return;
  constexpr float BADGE = 150.0f;
  GameObject* badge = scene.Create("SpeciesBadge", canvas);
  auto* rect = badge->AddComponent<RectTransform>();
  rect->Place({0.0f, 0.5f}, glm::vec2(BADGE), {-BADGE * 0.35f, 0.0f});
  AddRounded(badge, {1.0f, 1.0f, 1.0f, 0.92f}, BADGE * 0.5f)->raycastTarget = false;
  GameObject* picture = scene.Create("SpeciesPicture", badge);
  picture->AddComponent<RectTransform>()->Stretch(glm::vec4(BADGE * 0.1f));
  auto* image = picture->AddComponent<Image>(Resources::Load(InventoryManager::AnimalSpritePath(species)));
  image->raycastTarget = false;
}

void AddLockSign(Scene& scene, GameObject* pad, Platform* platform) {
  GameObject* lock = scene.Create("LockerCanvas", pad);
  lock->transform.localPosition = Platform::relativeCenterPosition + glm::vec3(0.0f, 2.4f, 0.0f);
  models::AddRenderer(
      lock,
      models::SharedMesh(
          "PadLock",
          [] {
            Mesh m;
            m.Append(shapes::RoundedBox({0.9f, 0.7f, 0.3f}, 0.08f, Rgb(0xE8B030)), Place({0.0f, 0.0f, 0.0f}));
            m.Append(shapes::Box({0.12f, 0.5f, 0.12f}, Rgb(0x9AA0A8)), Place({-0.28f, 0.55f, 0.0f}));
            m.Append(shapes::Box({0.12f, 0.5f, 0.12f}, Rgb(0x9AA0A8)), Place({0.28f, 0.55f, 0.0f}));
            m.Append(shapes::Box({0.68f, 0.12f, 0.12f}, Rgb(0x9AA0A8)), Place({0.0f, 0.8f, 0.0f}));
            return m;
          }),
      false);
  // Why it is locked, over the padlock: the floors round it must be bought first.
  GameObject* why = WorldCanvas(scene, lock, "LockReason", {0.0f, 1.6f, 0.0f});
  GameObject* line = scene.Create("TextBuyAroundFirst", why);
  line->AddComponent<RectTransform>()->Stretch();
  auto* text = line->AddComponent<Text>("");
  text->fontSize = 58.0f;
  text->minFontSize = 34.0f;
  text->bold = true;
  text->color = Rgb(0xFFFFFF);
  text->outlineWidth = 5.0f;
  text->outlineColor = {0.05f, 0.12f, 0.25f, 0.85f};
  lock->SetActive(false);
  platform->lockerCanvas = lock;
}

std::string FenceName(glm::vec3 size, BiomeType biome) {
  return fmt::format("PenFence/{}/{:.2f}x{:.2f}", static_cast<int>(biome), size.x, size.z);
}

// A fence run: rails between posts, a solid wall to the keeper and the animals alike.
void AddFence(Scene& scene, GameObject* pen, glm::vec3 center, glm::vec3 size, const PenLook& look, BiomeType biome) {
  GameObject* fence = scene.Create("Fence", pen);
  fence->transform.localPosition = center;
  models::AddRenderer(
      fence,
      models::SharedMesh(FenceName(size, biome),
                         [size, look] {
                           Mesh m;
                           bool alongX = size.x >= size.z;
                           float length = alongX ? size.x : size.z;
                           int posts = std::max(2, static_cast<int>(std::round(length / 1.2f)) + 1);
                           for (int i = 0; i < posts; ++i) {
                             float t = -length * 0.5f + length * static_cast<float>(i) / static_cast<float>(posts - 1);
                             glm::vec3 at = alongX ? glm::vec3(t, 0.0f, 0.0f) : glm::vec3(0.0f, 0.0f, t);
                             m.Append(shapes::Box({0.16f, size.y + 0.12f, 0.16f}, look.post),
                                      Place(at + glm::vec3(0.0f, 0.06f, 0.0f)));
                           }
                           for (float h : {-0.22f, 0.22f}) {
                             glm::vec3 rail =
                                 alongX ? glm::vec3(length, 0.14f, 0.08f) : glm::vec3(0.08f, 0.14f, length);
                             m.Append(shapes::Box(rail, look.fence), Place({0.0f, h * size.y / 0.9f, 0.0f}));
                           }
                           return m;
                         }),
      false);  // a long run would cast one big blot, not a contact shadow
  auto* box = fence->AddComponent<BoxCollider>();
  box->isStatic = true;
  box->size = size;
  fence->AddComponent<NavMeshObstacleBox>(glm::vec3(0.0f), size);
}

// A strip of the visitors' path lying on a floor tile: drawn, and a "Path" source of the
// walkable mesh (it wins over the tile's "Walkable" where they overlap).
void AddPathStrip(Scene& scene, GameObject* ground, glm::vec2 center, glm::vec2 halfSize) {
  GameObject* strip = scene.Create("PathStrip", ground);
  strip->transform.localPosition = {center.x, SLAB, center.y};
  MeshHandle mesh = models::SharedMesh(fmt::format("PathStrip/{:.2f}x{:.2f}", halfSize.x, halfSize.y), [halfSize] {
    Mesh m;
    m.Append(shapes::Box({halfSize.x * 2.0f, PATH_THICKNESS, halfSize.y * 2.0f}, Rgb(0xF2DCA8)),
             Place({0.0f, PATH_THICKNESS * 0.5f, 0.0f}));
    return m;
  });
  models::AddRenderer(strip, mesh, false);
  strip->AddComponent<NavMeshSource>(NavArea::Path);
}

constexpr float PATH_KERB = 0.16f;  // the darker edging round a paved square or a ring

// A paved piece lying just over the path strips it joins: drawn, and a "Path" source of the
// walkable mesh; every floor of one kind shares its mesh, made once by `make`.
template <typename Make>
void AddRaisedPath(Scene& scene, GameObject* ground, const char* name, Make make) {
  GameObject* piece = scene.Create(name, ground);
  piece->transform.localPosition = {0.0f, SLAB + PATH_THICKNESS + 0.002f, 0.0f};
  models::AddRenderer(piece, models::SharedMesh(name, make), false);
  piece->AddComponent<NavMeshSource>(NavArea::Path);
}

// A widened paved square where a floor's paths meet: sand in a darker kerb, big enough for the
// benches round it to look onto.
void AddPathRound(Scene& scene, GameObject* ground) {
  AddRaisedPath(scene, ground, "PathSquare", [] {
    Mesh m;
    const glm::vec4 sand = Rgb(0xF2DCA8);
    m.Append(shapes::Disc(FLOOR_SQUARE_RADIUS - PATH_KERB, sand, 24));
    m.Append(shapes::Ring(FLOOR_SQUARE_RADIUS - PATH_KERB, FLOOR_SQUARE_RADIUS, models::Shade(sand, -0.07f), 24));
    // A paler rosette in the middle, so the square reads as paved rather than a wider path.
    m.Append(shapes::Ring(0.55f, 0.75f, models::Shade(sand, 0.05f), 12), Place({0.0f, 0.001f, 0.0f}));
    return m;
  });
}

// The ring path of a garden's roundabout, round its planted island.
void AddPathRing(Scene& scene, GameObject* ground) {
  AddRaisedPath(scene, ground, "PathRing", [] {
    Mesh m;
    const glm::vec4 sand = Rgb(0xF2DCA8);
    m.Append(shapes::Ring(FLOOR_RING_INNER + PATH_KERB * 0.5f, FLOOR_RING_OUTER, sand, 28));
    m.Append(shapes::Ring(FLOOR_RING_INNER, FLOOR_RING_INNER + PATH_KERB * 0.5f, models::Shade(sand, -0.07f), 28));
    return m;
  });
}

// Small curved fillets filling the four inner corners of a straight crossing, so that the
// paths sweep round the corner rather than meeting square.
constexpr float PATH_FILLET = 0.8f;
void AddPathFillets(Scene& scene, GameObject* ground) {
  GameObject* corners = scene.Create("PathCorners", ground);
  corners->transform.localPosition = {0.0f, SLAB, 0.0f};
  MeshHandle mesh = models::SharedMesh("PathCorners", [] {
    Mesh m;
    constexpr int SEGMENTS = 6;
    const glm::vec4 sand = Rgb(0xF2DCA8);
    const float w = FLOOR_PATH_HALF_WIDTH, r = PATH_FILLET, y = PATH_THICKNESS;
    for (glm::vec2 side : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(-1, -1), glm::vec2(1, -1)}) {
      // A fan from the corner where the strips' edges meet round the arc that rounds it off.
      glm::vec2 corner = side * w, centre = side * (w + r);
      auto vertex = [&](glm::vec2 p) {
        m.vertices.push_back({{p.x, y, p.y}, {0.0f, 1.0f, 0.0f}, sand});
        return static_cast<uint32_t>(m.vertices.size() - 1);
      };
      uint32_t hub = vertex(corner);
      uint32_t last = 0;
      for (int i = 0; i <= SEGMENTS; ++i) {
        float t = glm::radians(90.0f) * static_cast<float>(i) / SEGMENTS;
        // From the point on one strip's edge, round to the other's.
        glm::vec2 on = centre + glm::vec2(-side.x * std::cos(t), -side.y * std::sin(t)) * r;
        uint32_t next = vertex(on);
        if (i > 0) {
          glm::vec3 a = m.vertices[last].position - m.vertices[hub].position;
          glm::vec3 b = m.vertices[next].position - m.vertices[hub].position;
          // Facing up, as the walkable mesh reads a floor.
          if (glm::cross(a, b).y >= 0.0f)
            m.indices.insert(m.indices.end(), {hub, last, next});
          else
            m.indices.insert(m.indices.end(), {hub, next, last});
        }
        last = next;
      }
    }
    m.RecomputeBounds();
    return m;
  });
  models::AddRenderer(corners, mesh, false);
  corners->AddComponent<NavMeshSource>(NavArea::Path);
}

// The paths of a floor. Every layout meets each edge's midpoint with a strip of full width, so
// that neighbouring floors' paths join: a straight cross (its corners rounded off on a floor
// pad), a cross round a paved square, or four arms running in to a garden's ring (each arm
// reaching well into the ring, so the "Path" area stays one piece).
void AddPathCross(Scene& scene, GameObject* ground, FloorPaths paths = FloorPaths::STRAIGHT) {
  const float w = FLOOR_PATH_HALF_WIDTH;
  if (paths == FloorPaths::ROUNDABOUT) {
    const float from = FLOOR_RING_ARM_END, half = (HALF_CELL - from) * 0.5f, mid = (HALF_CELL + from) * 0.5f;
    AddPathStrip(scene, ground, {0.0f, mid}, {w, half});
    AddPathStrip(scene, ground, {0.0f, -mid}, {w, half});
    AddPathStrip(scene, ground, {mid, 0.0f}, {half, w});
    AddPathStrip(scene, ground, {-mid, 0.0f}, {half, w});
    AddPathRing(scene, ground);
    return;
  }
  AddPathStrip(scene, ground, {0.0f, 0.0f}, {w, HALF_CELL});
  AddPathStrip(scene, ground, {-(HALF_CELL + w) * 0.5f, 0.0f}, {(HALF_CELL - w) * 0.5f, w});
  AddPathStrip(scene, ground, {(HALF_CELL + w) * 0.5f, 0.0f}, {(HALF_CELL - w) * 0.5f, w});
  if (paths == FloorPaths::SQUARE) AddPathRound(scene, ground);
  if (paths == FloorPaths::CROSS) AddPathFillets(scene, ground);
}

Picture FoodPicture() {
  static const Picture picture = [] {
    Picture p = Resources::Register("Icons/food");
    PicturePainter::PaintNameToken(p);
    return p;
  }();
  return picture;
}

// A piece of hay that falls into the trough while the keeper rubs the feeder.
GameObject* FoodPiece(Scene& scene) {
  GameObject* piece = scene.Create("FoodPiece");
  models::AddRenderer(piece,
                      models::SharedMesh("FoodPiece",
                                         [] {
                                           return shapes::Box({0.22f, 0.1f, 0.14f}, models::Rgb(0xE8C547));
                                         }),
                      false);
  return piece;
}

// The hay in the trough; the feeder scales it by how full it is.
GameObject* FeederFood(Scene& scene) {
  GameObject* food = scene.Create("FoodMesh");
  models::AddRenderer(food,
                      models::SharedMesh("FeederFood",
                                         [] {
                                           return shapes::RoundedBox({1.1f, 0.35f, 0.5f}, 0.08f, models::Rgb(0xDDB23C));
                                         }),
                      false);
  return food;
}

// ---- What a pen holds besides its animals ---------------------------------------------------
// Places in the enclosure's own coordinates, chosen in the pen's free corners: clear of the
// feeder, of the animals' spawns and of the fence. They are drawn only: no collider and no
// walkable-mesh source, so the animals stroll through the pool's edge and past the rocks freely.
constexpr glm::vec2 POOL_IN_PEN{1.95f, -0.78f};
constexpr glm::vec2 POOL_RADII{0.78f, 0.5f};  // an oval, its long side along the fence
constexpr float POOL_RIM = 0.12f, POOL_HEIGHT = 0.07f;
constexpr glm::vec2 TREE_IN_PEN{0.7f, -2.75f};
constexpr float TREE_CROWN_RADIUS = 0.6f;  // the crown's reach, kept inside the back fence
constexpr float TREE_HEIGHT = 2.3f;        // above the keeper's head
struct PenRock {
  glm::vec2 at;
  float size, yaw;
};
constexpr PenRock PEN_ROCKS[] = {
    {{-2.6f, -3.1f}, 0.16f, 20.0f}, {{-0.8f, -0.45f}, 0.2f, 75.0f}, {{2.62f, -1.6f}, 0.14f, 140.0f}};

// The mesh stretched to stand `height` tall on y = 0 with its reach from the axis `radius`:
// the biomes' trees, brought to the size of a pen's corner.
Mesh FitTo(const Mesh& source, float radius, float height) {
  float reach = 1e-3f, top = 1e-3f;
  for (const Vertex& v : source.vertices) {
    reach = std::max(reach, std::hypot(v.position.x, v.position.z));
    top = std::max(top, v.position.y);
  }
  Mesh m;
  m.Append(source, Place(glm::vec3(0.0f), glm::vec3(0.0f), {radius / reach, height / top, radius / reach}));
  return m;
}

Mesh PenTreeMesh(BiomeType biome) {
  namespace bp = biome_props;
  switch (biome) {
    case BiomeType::FOREST: return bp::Pine(Rgb(0x2F7D44), Rgb(0x6B4A33), glm::vec4(1.0f), false);
    case BiomeType::ARCTIC: return bp::Pine(Rgb(0x2E6E5C), Rgb(0x6B4A33), glm::vec4(1.0f), true);
    case BiomeType::JURASSIC: return bp::TreeFern(Rgb(0x5C4030), Rgb(0x4E9A36));
    case BiomeType::JUNGLE:
    case BiomeType::SAVANA:
    default: {
      PropStyle style;
      style.name = "Pen";
      style.trunk = Rgb(0x7A5232);
      bool palm = biome == BiomeType::JUNGLE;
      style.foliage = palm ? Rgb(0x3FA34D) : Rgb(0x7DAE3A);
      style.foliageLight = palm ? Rgb(0x6CC65A) : Rgb(0xA4C94E);
      const Mesh* mesh = MeshLibrary::Get(PropMesh(palm ? PropKind::PALM_TREE : PropKind::ACACIA_TREE, style));
      return mesh ? *mesh : Mesh{};
    }
  }
}

// A drawn-only piece of the pen's dressing, lying on the pen's ground.
GameObject* AddPenProp(Scene& scene, GameObject* props, const char* name, glm::vec2 at, float yaw, MeshHandle mesh,
                       bool castShadow) {
  GameObject* prop = scene.Create(name, props);
  prop->transform.localPosition = {at.x, SLAB + 0.01f, at.y};
  prop->transform.localRotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
  models::AddRenderer(prop, mesh, castShadow);
  return prop;
}

// The pen's dressing, by its biome's look: a pool with a stone rim, a shade tree of the biome
// and a few rocks.
void AddPenProps(Scene& scene, GameObject* pen, const PenLook& look, BiomeType biome) {
  GameObject* props = scene.Create("PenProps", pen);
  const int b = static_cast<int>(biome);
  AddPenProp(scene, props, "Pool", POOL_IN_PEN, 0.0f,
             models::SharedMesh(
                 fmt::format("PenPool/{}", b),
                 [look] {
                   Mesh m;
                   glm::vec3 oval{POOL_RADII.x, 1.0f, POOL_RADII.y};
                   m.Append(shapes::Cylinder(1.0f, POOL_HEIGHT, look.stone, 16), Place({0.0f, 0.0f, 0.0f}, {}, oval));
                   glm::vec3 water{POOL_RADII.x - POOL_RIM, 1.0f, POOL_RADII.y - POOL_RIM};
                   m.Append(shapes::Disc(1.0f, look.water, 16), Place({0.0f, POOL_HEIGHT + 0.003f, 0.0f}, {}, water));
                   // A glint on the water towards the camera.
                   m.Append(shapes::Disc(1.0f, models::Shade(look.water, 0.25f), 10),
                            Place({-0.15f, POOL_HEIGHT + 0.006f, 0.08f}, {}, water * 0.35f));
                   return m;
                 }),
             false);
  AddPenProp(scene, props, "ShadeTree", TREE_IN_PEN, 30.0f,
             models::SharedMesh(fmt::format("PenTree/{}", b),
                                [biome] { return FitTo(PenTreeMesh(biome), TREE_CROWN_RADIUS, TREE_HEIGHT); }),
             true);
  int seed = 0;
  for (const PenRock& rock : PEN_ROCKS) {
    const int k = seed++;
    AddPenProp(scene, props, "Rock", rock.at, rock.yaw,
               models::SharedMesh(fmt::format("PenRock/{}/{}", b, k),
                                  [look, k, size = rock.size] {
                                    Mesh m;
                                    m.Append(biome_props::Boulder(look.stone, 11u + static_cast<uint64_t>(k)),
                                             Place({0.0f, 0.0f, 0.0f}, {}, glm::vec3(size)));
                                    return m;
                                  }),
               true);
  }
}

// A wandering pen animal: its species' model on the walkers' layer, walking the pen's floor.
GameObject* PenAnimal(Scene& scene, ResourceType species) {
  GameObject* animal = scene.Create("PenAnimal");
  GameObject* model = SpeciesModel(scene, species);
  model->name = "Model";
  model->transform.SetParent(&animal->transform, false);
  const float scale = SpeciesPenScale(species);
  model->transform.localScale = glm::vec3(scale);
  animal->layer = Layer::Walker;
  auto* agent = animal->AddComponent<NavMeshAgent>();
  agent->speed = PEN_ANIMAL_SPEED;
  agent->areaMask = NavMesh::AreaMask({"Walkable"});
  // Pen mates do not steer round each other: the sidestep would turn a long body into the fence.
  agent->obstacleAvoidanceType = ObstacleAvoidanceType::NoObstacleAvoidance;
  // Its whole body kept inside the fence: the enclosure is its parent once it is placed.
  auto* ai = animal->AddComponent<AIAnimalEnclos>();
  ai->penMin = PEN_INSIDE_MIN;
  ai->penMax = PEN_INSIDE_MAX;
  ai->penFloor = SLAB;
  // Every animal of a species has the same model at the same scale, so its outline (the hull of
  // some thirty poses of every vertex) is worked out once for the run.
  static std::map<ResourceType, std::vector<glm::vec2>> outlines;
  auto known = outlines.find(species);
  if (known == outlines.end()) known = outlines.emplace(species, AIAnimalEnclos::BodyOutline(*animal)).first;
  ai->bodyOutline = known->second;
  ai->bodyMargin = PEN_ANIMAL_SWING * scale;
  return animal;
}

GameObject* BuildEnclosure(Scene& scene, GameObject* floor, ResourceType species, BiomeType biome,
                           UIEnclosManager* panel) {
  const PenLook look = PenLookOf(biome);
  // Named by species: two pens at mirrored places must not share their keys.
  GameObject* root = scene.Create(fmt::format("Enclosure_{}", NameOf(species)), floor);
  auto* enclos = root->AddComponent<Enclos>();
  enclos->animalType = species;
  enclos->animalSprite = Resources::Load(InventoryManager::AnimalSpritePath(species));
  enclos->foodSprite = FoodPicture();
  enclos->uiEnclosManager = panel ? panel : scene.FindObjectOfType<UIEnclosManager>(true);
  enclos->animalTemplate = [species](Scene& in) { return PenAnimal(in, species); };
  // The trigger covers the gate's forecourt where the keeper arrives and the visitors stand;
  // it stops short of the money table so that collecting never opens the panel.
  root->layer = Layer::GateTrigger;
  auto* trigger = root->AddComponent<BoxCollider>();
  trigger->isStatic = true;
  trigger->isTrigger = true;
  trigger->center = {0.0f, 1.0f, (TRIGGER_NEAR + TRIGGER_FAR) * 0.5f};
  trigger->size = {TRIGGER_HALF_WIDTH * 2.0f, 2.0f, TRIGGER_FAR - TRIGGER_NEAR};

  GameObject* mat = scene.Create("GateMat", root);
  mat->transform.localPosition = {0.0f, SLAB + PATH_THICKNESS + 0.004f, trigger->center.z};
  models::AddRenderer(
      mat,
      models::SharedMesh("GateMat",
                         [size = trigger->size] {
                           Mesh m;
                           m.Append(shapes::RoundedBox({size.x, 0.01f, size.z}, GATE_MAT_CORNER, Rgb(0xFFF6E6), 4));
                           m.Append(shapes::RoundedBox(
                                        {size.x - 2.0f * GATE_MAT_BORDER, 0.01f, size.z - 2.0f * GATE_MAT_BORDER},
                                        GATE_MAT_CORNER - GATE_MAT_BORDER, Rgb(0xFF8A66), 4),
                                    Place({0.0f, 0.003f, 0.0f}));
                           return m;
                         }),
      false);

  // The pen: its own ground in the biome's colour and a closed fence, so its animals stay in
  // and nobody walks in.
  GameObject* pen = scene.Create("Pen", root);
  const float depth = PEN_FRONT - PEN_BACK, middle = (PEN_FRONT + PEN_BACK) * 0.5f;
  models::AddRenderer(pen,
                      models::SharedMesh(fmt::format("PenGround/{}", static_cast<int>(biome)),
                                         [=] {
                                           Mesh m;
                                           m.Append(shapes::Box({PEN_HALF_WIDTH * 2.0f, 0.01f, depth}, look.ground),
                                                    Place({0.0f, SLAB + 0.005f, middle}));
                                           return m;
                                         }),
                      false);
  constexpr float H = FENCE_HEIGHT, T = FENCE_THICKNESS;
  AddFence(scene, pen, {0.0f, H * 0.5f, PEN_BACK}, {PEN_HALF_WIDTH * 2.0f, H, T}, look, biome);
  AddFence(scene, pen, {0.0f, H * 0.5f, PEN_FRONT}, {PEN_HALF_WIDTH * 2.0f, H, T}, look, biome);
  AddFence(scene, pen, {-PEN_HALF_WIDTH, H * 0.5f, middle}, {T, H, depth}, look, biome);
  AddFence(scene, pen, {PEN_HALF_WIDTH, H * 0.5f, middle}, {T, H, depth}, look, biome);
  // The gate the visitors look through, on the front fence.
  GameObject* gate = scene.Create("Gate", pen);
  gate->transform.localPosition = {0.0f, 0.0f, PEN_FRONT};
  models::AddRenderer(
      gate,
      models::SharedMesh(fmt::format("PenGate/{}", static_cast<int>(biome)),
                         [look] {
                           Mesh m;
                           for (float x : {-1.1f, 1.1f})
                             m.Append(shapes::Box({0.22f, 1.9f, 0.22f}, look.post), Place({x, 0.95f, 0.0f}));
                           m.Append(shapes::Box({2.6f, 0.3f, 0.26f}, look.fence), Place({0.0f, 1.95f, 0.0f}));
                           return m;
                         }),
      true);
  AddPenProps(scene, pen, look, biome);

  // Feeder: the trough, the rubbed surface and the feeding camera's waypoint.
  GameObject* feeder = scene.Create("Feeder", root);
  feeder->transform.localPosition = FEEDER_IN_CELL;
  // The feeder's first child stands in for the food until the feeder makes the real food mesh.
  scene.Create("FoodPlaceholder", feeder);
  models::AddRenderer(
      feeder,
      // The trough in the pen's wood with a band painted in the biome's colour.
      models::SharedMesh(fmt::format("Feeder/{}", static_cast<int>(biome)),
                         [look] {
                           Mesh m;
                           m.Append(shapes::Box({1.4f, 0.5f, 0.8f}, look.fence), Place({0.0f, 0.25f, 0.0f}));
                           m.Append(shapes::Box({1.44f, 0.12f, 0.84f}, look.accent), Place({0.0f, 0.34f, 0.0f}));
                           for (float x : {-0.62f, 0.62f})
                             m.Append(shapes::Box({0.12f, 0.54f, 0.84f}, look.post), Place({x, 0.27f, 0.0f}));
                           m.Append(shapes::Box({1.2f, 0.1f, 0.6f}, Rgb(0xD9B26F)), Place({0.0f, 0.5f, 0.0f}));
                           return m;
                         }),
      true);
  auto* feederBox = feeder->AddComponent<BoxCollider>();
  feederBox->isStatic = true;
  feederBox->center = {0.0f, 0.25f, 0.0f};
  feederBox->size = {1.4f, 0.5f, 0.8f};
  feeder->AddComponent<NavMeshObstacleBox>(glm::vec3(0.0f, 0.25f, 0.0f), glm::vec3(1.4f, 0.5f, 0.8f));
  GameObject* mechanic = scene.Create("FeederMechanic", feeder);
  mechanic->layer = Layer::FeederMechanic;
  auto* rubbed = mechanic->AddComponent<BoxCollider>();
  rubbed->isStatic = true;
  rubbed->center = {0.0f, 0.55f, 0.0f};
  rubbed->size = {1.2f, 0.2f, 0.6f};
  GameObject* feedingView = scene.Create("FeedingCameraWaypoint", feeder);
  feedingView->transform.localPosition = {0.0f, 2.6f, 2.4f};
  feedingView->transform.localRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)) *
                                         glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
  auto* filler = feeder->AddComponent<FoodFiller>();
  filler->feedingCameraWaypoint = feedingView;
  filler->mechanicCollider = rubbed;
  filler->foodTemplate = FoodPiece;
  filler->fullFoodTemplate = FeederFood;

  // Money table, outside the pen's trigger, with its pile of bills.
  GameObject* table = scene.Create("MoneyTable", root);
  table->transform.localPosition = MONEY_TABLE_IN_CELL;
  models::AddRenderer(
      table,
      models::SharedMesh("MoneyTable",
                         [] {
                           Mesh m;
                           m.Append(shapes::Box({1.1f, 0.1f, 0.9f}, Rgb(0xC08A55)), Place({0.0f, 0.55f, 0.0f}));
                           for (float x : {-0.45f, 0.45f})
                             for (float z : {-0.35f, 0.35f})
                               m.Append(shapes::Box({0.1f, 0.5f, 0.1f}, Rgb(0x7A5232)), Place({x, 0.25f, z}));
                           return m;
                         }),
      true);
  table->layer = Layer::KeeperTrigger;
  auto* tableTrigger = table->AddComponent<BoxCollider>();
  tableTrigger->isStatic = true;
  tableTrigger->isTrigger = true;
  tableTrigger->center = {0.0f, 1.0f, 0.0f};
  tableTrigger->size = MONEY_TRIGGER_SIZE;
  GameObject* bills = scene.Create("BillsHolder", table);
  bills->transform.localPosition = {0.0f, 0.6f, 0.0f};  // on the table's top
  money::BuildBillPile(scene, bills, 12);
  auto* moneyTable = table->AddComponent<MoneyTable>();
  moneyTable->BillsHolder = bills;
  moneyTable->flyingBillTemplate = money::MakeFlyingBill;

  // Signs over the feeder and the table, shown by the enclosure when they apply.
  GameObject* noFood = scene.Create("OutOfFoodSign", root);
  noFood->transform.localPosition = OUT_OF_FOOD_SIGN_IN_CELL;
  GameObject* foodIcon = scene.Create("ImageFood", noFood);
  models::AddRenderer(
      foodIcon,
      models::SharedMesh(
          "OutOfFoodSign",
          [] {
            Mesh m;
            m.Append(shapes::RoundedBox({0.8f, 0.8f, 0.12f}, 0.1f, Rgb(0xFF5A4E)), Place({0.0f, 0.0f, 0.0f}));
            return m;
          }),
      false);
  noFood->SetActive(false);
  enclos->outOfFoodSignSprite = noFood;
  GameObject* cash = scene.Create("CashSign", root);
  cash->transform.localPosition = MONEY_TABLE_IN_CELL + glm::vec3(0.0f, 2.0f, 0.0f);
  models::AddRenderer(
      cash,
      models::SharedMesh(
          "CashSign",
          [] {
            Mesh m;
            m.Append(shapes::Cylinder(0.4f, 0.1f, Rgb(0xFFD23D), 14), Place({0.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f}));
            return m;
          }),
      false);
  cash->SetActive(false);
  enclos->cashSignSprite = cash;

  // Where the wandering animals start, spread over the pen round the middle of its depth,
  // where even the longest turns round.
  for (glm::vec3 at : {glm::vec3(0.2f, 0.0f, -1.6f), glm::vec3(1.8f, 0.0f, -2.1f), glm::vec3(-0.4f, 0.0f, -2.6f)}) {
    GameObject* spawn = scene.Create("Spawn", root);
    spawn->tag = "Spawn";
    spawn->transform.localPosition = at;
  }
  return root;
}

}  // namespace

Platform* BuildPad(Scene& scene, GameObject* parent, const PadLayout& layout, UIEnclosManager* enclosPanel) {
  GameObject* pad = scene.Create(layout.name, parent);
  glm::vec3 center{layout.cell.x, GROUND_HEIGHT, layout.cell.y};
  glm::quat turn = glm::angleAxis(glm::radians(layout.yaw), glm::vec3(0.0f, 1.0f, 0.0f));
  pad->transform.SetRotation(turn);
  pad->transform.SetPosition(center - turn * Platform::relativeCenterPosition);
  auto* platform = pad->AddComponent<Platform>();
  platform->platformType = layout.type;
  platform->defaultActive = layout.defaultActive;
  platform->forcedPrice = layout.forcedPrice;
  platform->initialCost = layout.initialCost;
  pad->layer = Layer::KeeperTrigger;
  auto* trigger = pad->AddComponent<BoxCollider>();
  trigger->isStatic = true;
  trigger->isTrigger = true;
  trigger->center = Platform::relativeCenterPosition + glm::vec3(0.0f, 1.5f, 0.0f);
  trigger->size = {PAD_CELL_SIZE - 1.0f, 3.0f, PAD_CELL_SIZE - 1.0f};

  AddPriceDisplay(scene, pad, platform);
  if (layout.type == PLATFORM_TYPE::ENCLOSURE) {
    AddSpeciesBadge(scene, platform, layout.species);
    AddLockSign(scene, pad, platform);
  }

  GameObject* floor = scene.Create("Floor", pad);
  floor->transform.localPosition = Platform::relativeCenterPosition;
  platform->floor = floor;

  GameObject* placeholder = scene.Create("Placeholder", floor);
  models::AddRenderer(placeholder, Slab("PadForSale", Rgb(0xFFD95E), 0.4f), false);
  AddWalkableCollider(placeholder, 0.4f);

  GameObject* ground = scene.Create("Ground", floor);
  bool enclosurePad = layout.type == PLATFORM_TYPE::ENCLOSURE;
  // Bought ground is a trimmed lawn in its biome's shade, crossed by sandy paths; the plaza
  // and boulevard are paved.
  models::AddRenderer(ground, Slab(LawnName(layout.biome), LawnOf(layout.biome), 0.0f), false);
  AddWalkableCollider(ground, 0.0f);
  ground->AddComponent<NavMeshSource>(NavArea::Walkable);
  uint64_t seed = static_cast<uint64_t>(static_cast<int64_t>(std::lround(layout.cell.x)) * 73856093) ^
                  static_cast<uint64_t>(static_cast<int64_t>(std::lround(layout.cell.y)) * 19349663);
  if (enclosurePad) {
    // The visitors' way in: from the front edge, where the neighbouring walkway's path
    // arrives, up to the gate.
    float from = PEN_FRONT + 0.3f;
    AddPathStrip(scene, ground, {0.0f, (from + HALF_CELL) * 0.5f}, {FLOOR_PATH_HALF_WIDTH, (HALF_CELL - from) * 0.5f});
  } else {
    AddPathCross(scene, ground, FloorPathsOf(layout.type, FloorCellOf(ground->transform.position())));
    DressFloor(scene, ground, layout.type, layout.biome, seed);
  }
  ground->SetActive(false);

  // The bought floor grows from the middle of its cell.
  AnimationTrack grow{
      "Ground",
      TrackProperty::LocalScale,
      Interpolation::Smooth,
      {{0.0f, glm::vec3(0.3f, 1.0f, 0.3f)}, {0.35f, glm::vec3(1.08f, 1.0f, 1.08f)}, {0.5f, glm::vec3(1.0f)}}};
  floor->AddComponent<Animation>(std::vector<AnimationClip>{{"Bought", 0.5f, WrapMode::Once, {grow}}});

  Enclos* enclos = nullptr;
  if (enclosurePad) {
    GameObject* enclosure = BuildEnclosure(scene, floor, layout.species, layout.biome, enclosPanel);
    enclosure->SetActive(false);
    enclos = enclosure->GetComponent<Enclos>();
    GameObject* waypoint = scene.Create("Waypoint", pad);
    waypoint->transform.localPosition = Platform::relativeCenterPosition + WAYPOINT_IN_CELL;
  }

  // Once, from where they rest, before any animation can move them.
  platform->GetUniqueId();
  if (enclos) enclos->GetUniqueId();
  return platform;
}

GameObject* BuildFixedFloor(Scene& scene, GameObject* parent, const std::string& name, glm::vec2 cell, BiomeType biome,
                            uint64_t seed) {
  GameObject* ground = scene.Create(name, parent);
  ground->transform.SetPosition({cell.x, GROUND_HEIGHT, cell.y});
  models::AddRenderer(ground, Slab("FixedFloor", Rgb(0xD9D4CB), 0.0f), false);
  AddWalkableCollider(ground, 0.0f);
  ground->AddComponent<NavMeshSource>(NavArea::Walkable);
  AddPathCross(scene, ground);
  DressFloor(scene, ground, PLATFORM_TYPE::DEFAULT, biome, seed);
  return ground;
}

}  // namespace lumora
