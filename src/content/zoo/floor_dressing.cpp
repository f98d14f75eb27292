#include "content/zoo/floor_dressing.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <utility>
#include <vector>

#include "content/models/model_mesh.h"
#include "content/models/props.h"
#include "content/zoo/pads.h"
#include "content/zoo/theme_pieces.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shapes.h"

namespace lumora {
namespace {

using models::Place;
using models::Rgb;
using models::Shade;

// Every piece is laid out for the quadrant of positive x and z, between QUADRANT_NEAR and
// QUADRANT_FAR on both axes, and turned by a multiple of 90 degrees into its own quadrant (only
// the island inside a garden's ring stands at the centre).
constexpr float QUADRANT_NEAR = 1.3f;
constexpr float QUADRANT_FAR = 3.0f;
constexpr float QUADRANT_MIDDLE = (QUADRANT_NEAR + QUADRANT_FAR) * 0.5f;
constexpr float BED_SIZE = 1.0f;

struct FloorLook {
  std::string name;
  glm::vec4 hedge, hedgeLight, border, soil, stone, wood, metal, pot;
  std::vector<glm::vec4> blossoms;
};

FloorLook LookOf(BiomeType biome) {
  const glm::vec4 soil = Rgb(0x7A5234), stone = Rgb(0xD9D4CA), metal = Rgb(0x3E4A52), pot = Rgb(0xD07A4A);
  switch (biome) {
    case BiomeType::SAVANA:
      return {
          "Savana",      Rgb(0x7FA83A), Rgb(0x9DBE4A), Rgb(0xC99A57), soil,
          Rgb(0xE3CFA5), Rgb(0xA0703F), metal,         pot,           {Rgb(0xFFB627), Rgb(0xFF7A3D), Rgb(0xFFE066)}};
    case BiomeType::FOREST:
      return {
          "Forest",      Rgb(0x3F8F3F), Rgb(0x5DAA4A), Rgb(0x8E5F36), soil,
          Rgb(0xC9CCC8), Rgb(0x7A4E2B), metal,         pot,           {Rgb(0xFFFFFF), Rgb(0xB48CFF), Rgb(0xFF8FD8)}};
    case BiomeType::JUNGLE:
      return {
          "Jungle",      Rgb(0x2FA84A), Rgb(0x4FC85A), Rgb(0x6B4226), soil,
          Rgb(0xCFC7B0), Rgb(0x6B4226), metal,         pot,           {Rgb(0xFF4F7B), Rgb(0xFFB627), Rgb(0xC86BFF)}};
    case BiomeType::ARCTIC:
      return {
          "Arctic",      Rgb(0x5E9E86), Rgb(0xCFE8E0), Rgb(0xD9E6EE), Rgb(0x8A7F78),
          Rgb(0xEEF3F7), Rgb(0x8FA5B5), Rgb(0x56708A), Rgb(0xA9CBE0), {Rgb(0x9FD4FF), Rgb(0xFFFFFF), Rgb(0xC9B6FF)}};
    case BiomeType::JURASSIC:
      return {
          "Jurassic",    Rgb(0x6E8F2F), Rgb(0x93AC3E), Rgb(0x7D6C5C), Rgb(0x5C4030),
          Rgb(0xB8A58C), Rgb(0x5C4030), metal,         Rgb(0xA8643A), {Rgb(0xE8532A), Rgb(0xFFB627), Rgb(0xC98A4B)}};
    default:
      return {"Zoo", Rgb(0x4FB548), Rgb(0x86D25A), Rgb(0xC08A55), soil,
              stone, Rgb(0xA0703F), metal,         pot,           {Rgb(0xFF5A6E), Rgb(0xFFD93D), Rgb(0xFF8FD8)}};
  }
}

// ---------------------------------------------------------------------------------------------
// Meshes, laid out around their own pivot

// A low trimmed hedge curving round the outside of a garden's ring, drawn about its middle
// (on the quadrant's diagonal at HEDGE_ARC_RADIUS) in short straight lengths.
constexpr float HEDGE_ARC_RADIUS = 2.72f;
Mesh HedgeArc(const FloorLook& s) {
  Mesh m;
  constexpr float WIDTH = 0.34f, HEIGHT = 0.42f, FROM = 33.0f, TO = 57.0f;
  constexpr int LENGTHS = 3;
  const glm::vec2 pivot = glm::vec2(HEDGE_ARC_RADIUS) * std::sqrt(0.5f);
  const float step = (TO - FROM) / LENGTHS;
  for (int i = 0; i < LENGTHS; ++i) {
    float middle = FROM + step * (static_cast<float>(i) + 0.5f);
    float t = glm::radians(middle);
    float r = HEDGE_ARC_RADIUS * std::cos(glm::radians(step * 0.5f));
    glm::vec2 at = r * glm::vec2(std::cos(t), std::sin(t)) - pivot;
    float length = 2.0f * HEDGE_ARC_RADIUS * std::sin(glm::radians(step * 0.5f)) + 0.06f;
    // Along the chord: the box's x turned onto the arc's tangent.
    glm::vec3 turn{0.0f, 90.0f - middle, 0.0f};
    m.Append(shapes::RoundedBox({length, HEIGHT, WIDTH}, 0.1f, s.hedge), Place({at.x, HEIGHT * 0.5f, at.y}, turn));
    m.Append(shapes::RoundedBox({length - 0.08f, HEIGHT, WIDTH - 0.08f}, 0.08f, s.hedgeLight),
             Place({at.x, HEIGHT - 0.02f, at.y}, turn, {1.0f, 0.12f, 1.0f}));
  }
  return m;
}

// The planted island inside a garden's ring: a round raised lawn ringed with flowers.
constexpr float ISLAND_RADIUS = 1.3f;
Mesh IslandBed(const FloorLook& s) {
  Mesh m;
  // A stone kerb round a lawn, with a ring of dug earth for the flowers.
  m.Append(shapes::Cylinder(ISLAND_RADIUS, 0.14f, s.stone, 16));
  m.Append(shapes::Disc(ISLAND_RADIUS - 0.1f, s.hedgeLight, 16), Place({0.0f, 0.145f, 0.0f}));
  m.Append(shapes::Ring(0.66f, 1.1f, s.soil, 16), Place({0.0f, 0.148f, 0.0f}));
  const glm::vec4 leaf = Rgb(0x3E8E3A);
  auto flower = [&](glm::vec2 at, int i) {
    glm::vec4 blossom = s.blossoms[static_cast<size_t>(i) % s.blossoms.size()];
    float height = 0.26f + 0.06f * static_cast<float>(i % 2);
    m.Append(shapes::Sphere(0.12f, Shade(leaf, 0.05f * static_cast<float>(i % 3)), 2, 5),
             Place({at.x, 0.17f, at.y}, {}, {1.0f, 0.6f, 1.0f}));
    m.Append(shapes::Cylinder(0.02f, height, leaf, 4), Place({at.x, 0.15f, at.y}));
    m.Append(shapes::Sphere(0.09f, blossom, 2, 6), Place({at.x, height + 0.15f, at.y}, {}, {1.0f, 0.65f, 1.0f}));
  };
  constexpr int OUTER = 10;
  for (int i = 0; i < OUTER; ++i) {
    float t = glm::radians(360.0f * static_cast<float>(i) / OUTER);
    flower(0.88f * glm::vec2(std::cos(t), std::sin(t)), i);
  }
  return m;
}

Mesh FlowerBed(const FloorLook& s) {
  Mesh m;
  constexpr float H = BED_SIZE * 0.5f, RIM = 0.08f;
  m.Append(shapes::Box({BED_SIZE - 2.0f * RIM, 0.1f, BED_SIZE - 2.0f * RIM}, s.soil), Place({0.0f, 0.05f, 0.0f}));
  for (float side : {-1.0f, 1.0f}) {
    m.Append(shapes::Box({BED_SIZE, 0.16f, RIM}, s.border), Place({0.0f, 0.08f, side * (H - RIM * 0.5f)}));
    m.Append(shapes::Box({RIM, 0.16f, BED_SIZE - 2.0f * RIM}, Shade(s.border, -0.06f)),
             Place({side * (H - RIM * 0.5f), 0.08f, 0.0f}));
  }
  const glm::vec4 leaf = Rgb(0x3E8E3A);
  int i = 0;
  for (float x : {-0.25f, 0.0f, 0.25f})
    for (float z : {-0.25f, 0.0f, 0.25f}) {
      glm::vec4 blossom = s.blossoms[static_cast<size_t>(i) % s.blossoms.size()];
      float height = 0.28f + 0.06f * static_cast<float>(i % 2);
      m.Append(shapes::Sphere(0.1f, Shade(leaf, 0.05f * static_cast<float>(i % 3)), 2, 5),
               Place({x, 0.12f, z}, {}, {1.0f, 0.6f, 1.0f}));
      m.Append(shapes::Cylinder(0.02f, height, leaf, 4), Place({x, 0.1f, z}));
      m.Append(shapes::Sphere(0.08f, blossom, 2, 6), Place({x, height + 0.1f, z}, {}, {1.0f, 0.65f, 1.0f}));
      ++i;
    }
  return m;
}

constexpr float LAMP_HEIGHT = 1.9f;
Mesh Lamp(const FloorLook& s) {
  Mesh m;
  m.Append(shapes::Cylinder(0.14f, 0.14f, s.metal, 8));
  m.Append(shapes::Cylinder(0.055f, LAMP_HEIGHT - 0.3f, s.metal, 6));
  m.Append(shapes::Box({0.24f, 0.28f, 0.24f}, Rgb(0xFFE58A)), Place({0.0f, LAMP_HEIGHT - 0.16f, 0.0f}));
  m.Append(shapes::Cone(0.2f, 0.16f, s.metal, 4), Place({0.0f, LAMP_HEIGHT - 0.02f, 0.0f}, {0.0f, 45.0f, 0.0f}));
  return m;
}

// Facing -z, the way it looks onto the path.
Mesh Bench(const FloorLook& s) {
  Mesh m;
  const glm::vec4 leg = Shade(s.metal, 0.1f);
  m.Append(shapes::Box({1.2f, 0.07f, 0.38f}, s.wood), Place({0.0f, 0.42f, 0.0f}));
  m.Append(shapes::Box({1.2f, 0.26f, 0.06f}, Shade(s.wood, 0.06f)), Place({0.0f, 0.66f, 0.17f}, {-8.0f, 0.0f, 0.0f}));
  for (float x : {-0.5f, 0.5f}) {
    m.Append(shapes::Box({0.07f, 0.42f, 0.32f}, leg), Place({x, 0.21f, 0.0f}));
    m.Append(shapes::Box({0.07f, 0.3f, 0.06f}, leg), Place({x, 0.58f, 0.17f}));
  }
  return m;
}

Mesh Topiary(const FloorLook& s) {
  Mesh m;
  m.Append(shapes::Cylinder(0.24f, 0.3f, s.pot, 8));
  m.Append(shapes::Cylinder(0.27f, 0.06f, Shade(s.pot, -0.1f), 8), Place({0.0f, 0.28f, 0.0f}));
  m.Append(shapes::Cylinder(0.05f, 0.35f, Rgb(0x7A5232), 5), Place({0.0f, 0.3f, 0.0f}));
  m.Append(shapes::Sphere(0.36f, s.hedge, 4, 8), Place({0.0f, 0.9f, 0.0f}));
  m.Append(shapes::Sphere(0.22f, s.hedgeLight, 3, 7), Place({0.0f, 1.32f, 0.0f}));
  return m;
}

constexpr float FOUNTAIN_RADIUS = 0.7f;
Mesh Fountain(const FloorLook& s) {
  Mesh m;
  const glm::vec4 water = Rgb(0x5EC8E8), foam = Rgb(0xD8F4FF);
  m.Append(shapes::Cylinder(FOUNTAIN_RADIUS, 0.3f, s.stone, 12));
  m.Append(shapes::Disc(FOUNTAIN_RADIUS - 0.1f, water, 12), Place({0.0f, 0.31f, 0.0f}));
  m.Append(shapes::Cylinder(0.1f, 0.6f, Shade(s.stone, -0.08f), 8), Place({0.0f, 0.3f, 0.0f}));
  m.Append(shapes::Cylinder(0.32f, 0.1f, s.stone, 10), Place({0.0f, 0.85f, 0.0f}));
  m.Append(shapes::Disc(0.26f, water, 10), Place({0.0f, 0.96f, 0.0f}));
  m.Append(shapes::Cone(0.1f, 0.3f, foam, 6), Place({0.0f, 0.96f, 0.0f}));
  m.Append(shapes::Sphere(0.09f, foam, 3, 6), Place({0.0f, 1.28f, 0.0f}));
  return m;
}

// A stone elephant on a plinth, facing the path.
Mesh Statue(const FloorLook& s) {
  Mesh m;
  const glm::vec4 plinth = Shade(s.stone, -0.08f), figure = Shade(s.stone, 0.05f);
  m.Append(shapes::Box({0.66f, 0.5f, 0.66f}, plinth), Place({0.0f, 0.25f, 0.0f}));
  m.Append(shapes::Box({0.74f, 0.08f, 0.74f}, Shade(plinth, -0.06f)), Place({0.0f, 0.54f, 0.0f}));
  m.Append(shapes::RoundedBox({0.34f, 0.36f, 0.5f}, 0.1f, figure), Place({0.0f, 0.88f, 0.04f}));
  for (float x : {-0.1f, 0.1f})
    for (float z : {-0.14f, 0.2f}) m.Append(shapes::Cylinder(0.06f, 0.2f, figure, 6), Place({x, 0.58f, z}));
  m.Append(shapes::Sphere(0.17f, figure, 4, 8), Place({0.0f, 1.08f, -0.24f}));
  for (float x : {-0.17f, 0.17f})
    m.Append(shapes::Sphere(0.12f, Shade(figure, -0.05f), 3, 6), Place({x, 1.08f, -0.2f}, {}, {0.35f, 1.0f, 0.9f}));
  m.Append(shapes::Cylinder(0.04f, 0.26f, figure, 5), Place({0.0f, 1.0f, -0.36f}, {-25.0f, 0.0f, 0.0f}));
  return m;
}

// ---------------------------------------------------------------------------------------------
// Placing

enum class Item {
  HEDGE_ARC,
  ISLAND,
  BED,
  LAMP,
  BENCH,
  TOPIARY,
  FLOWERS,
  FOUNTAIN,
  TREE,
  STATUE,
  POND,
  SLIDE,
  SEESAW,
  SANDPIT,
  KIOSK,
  TABLE
};

struct ItemInfo {
  const char* name;
  bool shadow;
  // The solid part, for items the keeper walks round (zero size: walked through).
  glm::vec3 solidCenter{0.0f};
  glm::vec3 solidSize{0.0f};
};

ItemInfo InfoOf(Item item) {
  switch (item) {
    case Item::HEDGE_ARC: return {"HedgeArc", false};
    case Item::ISLAND: return {"IslandBed", true};
    case Item::BED: return {"FlowerBed", true};
    case Item::LAMP: return {"LampPost", true, {0.0f, LAMP_HEIGHT * 0.5f, 0.0f}, {0.28f, LAMP_HEIGHT, 0.28f}};
    case Item::BENCH: return {"Bench", true, {0.0f, 0.4f, 0.02f}, {1.2f, 0.8f, 0.4f}};
    case Item::TOPIARY: return {"Topiary", true};
    case Item::FLOWERS: return {"Flowers", true};
    case Item::FOUNTAIN:
      return {"Fountain", true, {0.0f, 0.3f, 0.0f}, {2.0f * FOUNTAIN_RADIUS, 0.6f, 2.0f * FOUNTAIN_RADIUS}};
    case Item::TREE: return {"RoundTree", true, {0.0f, 0.5f, 0.0f}, {0.3f, 1.0f, 0.3f}};
    case Item::STATUE: return {"Statue", true, {0.0f, 0.3f, 0.0f}, {0.74f, 0.6f, 0.74f}};
    // The themes' pieces are walked through, like the beds.
    case Item::POND: return {"Pond", true};
    case Item::SLIDE: return {"Slide", true};
    case Item::SEESAW: return {"SeeSaw", true};
    case Item::SANDPIT: return {"Sandpit", true};
    case Item::KIOSK: return {"Kiosk", true};
    case Item::TABLE: return {"CafeTable", true};
  }
  return {"Dressing", false};
}

constexpr float TREE_SCALE = 0.48f;
constexpr float TRUNK_CLEARANCE = 0.4f;
constexpr float FLOWERS_SCALE = 0.6f;

MeshHandle ItemMesh(Item item, const FloorLook& look) {
  if (item == Item::TREE || item == Item::FLOWERS) {
    PropStyle props{"Floor" + look.name, look.hedge, look.hedgeLight, look.hedge,
                    Rgb(0x8B5A2B),       look.stone, look.wood,       look.blossoms};
    return PropMesh(item == Item::TREE ? PropKind::ROUND_TREE : PropKind::FLOWERS, props);
  }
  return models::SharedMesh(fmt::format("Floor{}/{}", InfoOf(item).name, look.name), [&] {
    switch (item) {
      case Item::HEDGE_ARC: return HedgeArc(look);
      case Item::ISLAND: return IslandBed(look);
      case Item::BED: return FlowerBed(look);
      case Item::LAMP: return Lamp(look);
      case Item::BENCH: return Bench(look);
      case Item::TOPIARY: return Topiary(look);
      case Item::FOUNTAIN: return Fountain(look);
      case Item::STATUE: return Statue(look);
      case Item::POND: return theme_pieces::Pond(look.stone, look.hedge);
      case Item::SLIDE: return theme_pieces::Slide();
      case Item::SEESAW: return theme_pieces::SeeSaw();
      case Item::SANDPIT: return theme_pieces::Sandpit(look.border);
      case Item::KIOSK: return theme_pieces::Kiosk();
      case Item::TABLE: return theme_pieces::CafeTable(look.blossoms.front());
      default: return Mesh{};
    }
  });
}

// Where an item stands in the quadrant of positive x and z, and its turn there.
struct Spot {
  Item item;
  glm::vec2 at;
  float yaw = 0.0f;
};

// The quadrant's turn: 0, 90, 180, 270 degrees take (+x, +z) to (+x, +z), (+x, -z), (-x, -z),
// (-x, +z).
glm::vec2 Turn(glm::vec2 p, int quarter) {
  switch (quarter & 3) {
    case 1: return {p.y, -p.x};
    case 2: return {-p.x, -p.y};
    case 3: return {-p.y, p.x};
    default: return p;
  }
}

void PlaceItem(Scene& scene, GameObject* ground, const FloorLook& look, const Spot& spot, int quarter) {
  ItemInfo info = InfoOf(spot.item);
  GameObject* object = scene.Create(info.name, ground);
  glm::vec2 at = Turn(spot.at, quarter);
  object->transform.localPosition = {at.x, FLOOR_TOP, at.y};
  float yaw = spot.yaw + 90.0f * static_cast<float>(quarter);
  object->transform.localRotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
  if (spot.item == Item::TREE) object->transform.localScale = glm::vec3(TREE_SCALE);
  if (spot.item == Item::FLOWERS) object->transform.localScale = glm::vec3(FLOWERS_SCALE);
  models::AddRenderer(object, ItemMesh(spot.item, look), info.shadow);
  if (info.solidSize == glm::vec3(0.0f)) return;
  // Sizes are in world units; the collider is in the object's own, scaled units.
  glm::vec3 scale = object->transform.localScale;
  auto* box = object->AddComponent<BoxCollider>();
  box->isStatic = true;
  box->center = info.solidCenter / scale;
  box->size = info.solidSize / scale;
  // The walkable mesh keeps a little clear of a tree's slim trunk, so that a walk planned past
  // it does not catch on it.
  glm::vec3 clearance = spot.item == Item::TREE ? glm::vec3(TRUNK_CLEARANCE, 0.0f, TRUNK_CLEARANCE) : glm::vec3(0.0f);
  object->AddComponent<NavMeshObstacleBox>(box->center, box->size + clearance / scale);
}

// One to three items in a quadrant.
struct Motif {
  std::array<Spot, 3> spots;
  int count = 2;
};

constexpr float M = QUADRANT_MIDDLE;
constexpr float BED_FAR = QUADRANT_FAR - 0.08f - BED_SIZE * 0.5f;  // a bed tucked into the far corner

// A floor pad's quadrant: hedges along the path with a bed behind, a lamp by the crossing with
// a bed, a bench looking onto the path with a topiary behind, or a topiary among flowers.
constexpr Motif LAMP_AND_BED{{Spot{Item::LAMP, {1.6f, 1.6f}}, Spot{Item::BED, {2.35f, 2.35f}}}};
constexpr Motif BENCH_CORNER{{Spot{Item::BENCH, {M, 1.62f}}, Spot{Item::TOPIARY, {M, 2.55f}}}};
constexpr Motif TOPIARY_GARDEN{{Spot{Item::TOPIARY, {1.75f, 1.75f}}, Spot{Item::FLOWERS, {2.55f, 2.5f}, 30.0f}}};

// Pieces standing in a quadrant's outer corner, clear of a ring or a paved square at the
// crossing (FLOOR_RING_OUTER, FLOOR_SQUARE_RADIUS) and of the path strips: on the diagonal from
// about 2.2 out, or beside it close to the cell's edge.
constexpr glm::vec2 CORNER{2.3f, 2.3f};
constexpr glm::vec2 BESIDE{1.62f, 2.72f};  // towards the strip, near the edge
constexpr glm::vec2 BESIDE_OTHER{2.66f, 1.62f};

// A decoration pad's quadrant, round its paved square: a fountain, a tree, a statue or beds of
// flowers.
constexpr Motif FOUNTAIN{{Spot{Item::FOUNTAIN, {M, M}}}, 1};
constexpr Motif TREE_AND_FLOWERS{{Spot{Item::TREE, CORNER}, Spot{Item::FLOWERS, BESIDE}}};
constexpr Motif STATUE_AND_FLOWERS{{Spot{Item::STATUE, {2.25f, 2.2f}}, Spot{Item::FLOWERS, BESIDE}}};
constexpr Motif BED_AND_FLOWERS{{Spot{Item::BED, {BED_FAR, BED_FAR}}, Spot{Item::FLOWERS, BESIDE_OTHER}}};

// A garden's quadrant, round its roundabout: a hedge curving round the ring with a topiary
// behind, a pair of topiaries, a lamp beside a bed, besides the beds and the tree.
constexpr Motif RING_HEDGE{
    {Spot{Item::HEDGE_ARC, glm::vec2(HEDGE_ARC_RADIUS * 0.70710678f)}, Spot{Item::TOPIARY, {2.62f, 2.62f}}}};
constexpr Motif TOPIARY_PAIR{{Spot{Item::TOPIARY, {2.6f, 1.68f}}, Spot{Item::TOPIARY, {1.68f, 2.6f}}}};
constexpr Motif LAMP_BY_BED{{Spot{Item::LAMP, {1.55f, 2.6f}}, Spot{Item::BED, {BED_FAR, BED_FAR}}}};

// A themed floor's quadrants: a pond; a slide, a see-saw or a sandpit; the kiosk with its
// awning towards the path, or two café tables; on a rest square, a bench on the diagonal
// looking onto the paved square, with a lamp to one side of it.
constexpr Motif POND{{Spot{Item::POND, {M, M}}}, 1};
constexpr Motif SLIDE{{Spot{Item::SLIDE, {M - 0.08f, M}}}, 1};
constexpr Motif SEESAW{{Spot{Item::SEESAW, {M, M}}}, 1};
constexpr Motif SANDPIT{{Spot{Item::SANDPIT, {M, M}}}, 1};
constexpr Motif KIOSK{{Spot{Item::KIOSK, {M, M + 0.05f}}}, 1};
constexpr Motif CAFE_TABLES{{Spot{Item::TABLE, {1.85f, 1.85f}}, Spot{Item::TABLE, {2.46f, 2.46f}, 90.0f}}};
// Facing the crossing: a bench faces -z, so 45 degrees turns it to look along (-1, -1).
constexpr Spot SQUARE_BENCH{Item::BENCH, {2.3f, 2.3f}, 45.0f};
constexpr Motif BENCH_AND_LAMP{{SQUARE_BENCH, Spot{Item::LAMP, {1.55f, 2.75f}}}};
constexpr Motif BENCH_AND_LAMP_OTHER{{SQUARE_BENCH, Spot{Item::LAMP, {2.75f, 1.55f}}}};

struct Draw {
  uint64_t state;
  int Next(int count) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((state >> 33) % static_cast<uint64_t>(count));
  }
};

using Quadrants = std::array<const Motif*, 4>;

// The quadrants of a floor in its theme; the seed only varies the arrangement.
Quadrants ThemedQuadrants(FloorTheme theme, Draw& draw) {
  Quadrants q{};
  auto at = [&q](int quarter) -> const Motif*& { return q[static_cast<size_t>(quarter & 3)]; };
  int first = draw.Next(4);
  switch (theme) {
    case FloorTheme::GARDEN: {
      static constexpr const Motif* BEDS[] = {&RING_HEDGE, &TOPIARY_PAIR, &BED_AND_FLOWERS};
      for (auto& motif : q) motif = BEDS[draw.Next(3)];
      at(first) = &TREE_AND_FLOWERS;
      at(first + 1 + draw.Next(3)) = &LAMP_BY_BED;
      break;
    }
    case FloorTheme::POND:
      at(first) = &POND;
      at(first + 1) = &BENCH_CORNER;
      at(first + 2) = &POND;
      at(first + 3) = draw.Next(2) ? &TREE_AND_FLOWERS : &TOPIARY_GARDEN;
      break;
    case FloorTheme::PLAYGROUND: {
      q = {&SLIDE, &SEESAW, &SANDPIT, &BENCH_CORNER};
      for (size_t i = 3; i > 0; --i) std::swap(q[i], q[static_cast<size_t>(draw.Next(static_cast<int>(i) + 1))]);
      break;
    }
    case FloorTheme::KIOSK: {
      at(first) = &KIOSK;
      int lamp = 1 + draw.Next(3);
      for (int i = 1; i < 4; ++i) at(first + i) = i == lamp ? &LAMP_AND_BED : &CAFE_TABLES;
      break;
    }
    case FloorTheme::REST_SQUARE:
      // A bench with a lamp in every corner round the square, the lamps on either side.
      at(first) = &BENCH_AND_LAMP;
      at(first + 1 + draw.Next(2)) = &BENCH_AND_LAMP_OTHER;
      for (auto& motif : q)
        if (!motif) motif = draw.Next(2) ? &BENCH_AND_LAMP : &BENCH_AND_LAMP_OTHER;
      break;
  }
  return q;
}

}  // namespace

const char* FloorThemeName(FloorTheme theme) {
  switch (theme) {
    case FloorTheme::GARDEN: return "Garden";
    case FloorTheme::POND: return "Pond";
    case FloorTheme::PLAYGROUND: return "Playground";
    case FloorTheme::KIOSK: return "Kiosk";
    case FloorTheme::REST_SQUARE: return "RestSquare";
  }
  return "Garden";
}

FloorTheme FloorThemeAt(glm::ivec2 cell) {
  // Along a row the themes step by one, down a column by two: no two cells side by side or
  // corner to corner share one, and every theme comes round once in five.
  int step = ((cell.x + 2 * cell.y) % FLOOR_THEME_COUNT + FLOOR_THEME_COUNT) % FLOOR_THEME_COUNT;
  return static_cast<FloorTheme>(step);
}

FloorPaths FloorPathsOf(PLATFORM_TYPE type, glm::ivec2 cell) {
  if (type == PLATFORM_TYPE::DECORATION) return FloorPaths::SQUARE;
  if (type != PLATFORM_TYPE::DEFAULT) return FloorPaths::CROSS;
  switch (FloorThemeAt(cell)) {
    case FloorTheme::GARDEN: return FloorPaths::ROUNDABOUT;
    case FloorTheme::REST_SQUARE: return FloorPaths::SQUARE;
    default: return FloorPaths::CROSS;
  }
}

glm::ivec2 FloorCellOf(glm::vec3 position) {
  return {static_cast<int>(std::lround(position.x / PAD_CELL_SIZE)),
          static_cast<int>(std::lround(position.z / PAD_CELL_SIZE))};
}

void DressFloor(Scene& scene, GameObject* ground, PLATFORM_TYPE type, BiomeType biome, uint64_t seed) {
  if (!ground || type == PLATFORM_TYPE::ENCLOSURE) return;
  const FloorLook look = LookOf(biome);
  Draw draw{seed * 2654435761u + 977u};
  Quadrants quadrants{};
  if (type == PLATFORM_TYPE::DECORATION) {
    static constexpr const Motif* GARDEN[] = {&TREE_AND_FLOWERS, &STATUE_AND_FLOWERS, &BED_AND_FLOWERS};
    for (auto& q : quadrants) q = GARDEN[draw.Next(3)];
    // One centrepiece in every garden: a fountain, else a statue.
    quadrants[static_cast<size_t>(draw.Next(4))] = draw.Next(3) ? &FOUNTAIN : &STATUE_AND_FLOWERS;
  } else {
    // The theme follows the cell, so a floor looks the same in every run and every save.
    quadrants = ThemedQuadrants(FloorThemeAt(FloorCellOf(ground->transform.position())), draw);
  }
  // A ring path keeps a planted island in its middle: a round bed, on some floors with a small
  // tree standing in it.
  for (Transform* child : ground->transform.children())
    if (child->gameObject()->name == "PathRing") {
      PlaceItem(scene, ground, look, Spot{Item::ISLAND, {0.0f, 0.0f}}, 0);
      if (draw.Next(2)) PlaceItem(scene, ground, look, Spot{Item::TREE, {0.0f, 0.0f}}, 0);
      break;
    }
  for (int quarter = 0; quarter < 4; ++quarter) {
    const Motif& motif = *quadrants[static_cast<size_t>(quarter)];
    for (int i = 0; i < motif.count; ++i) PlaceItem(scene, ground, look, motif.spots[static_cast<size_t>(i)], quarter);
  }
}

}  // namespace lumora
