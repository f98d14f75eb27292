/*
 * Builds the low-poly scenery of the biome areas out of simple shapes, coloured by an AreaStyle.
 * StyleOf gives a biome its palette, fence kind and list of pieces; PieceMesh turns a piece and a
 * style into a mesh handle, passing the common props on to PropMesh and running one of the
 * builders here for the rest. Ground blobs, fences, the volcano and its smoke are returned as
 * plain meshes instead. Pieces stand around the origin with the ground at y = 0, and Reach
 * measures how far a mesh extends sideways from there.
 */
#include "content/zoo/area_pieces.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/models/model_mesh.h"
#include "platform/render/shapes.h"

namespace lumora::areas {
namespace {

using models::Place;
using models::Rgb;
using models::Shade;

constexpr float TAU = 6.28318530717958647692f;

// A triangle wound so that its face looks along `outward`.
void AddFacing(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color, glm::vec3 outward) {
  // The cross product is the face's normal for the given order, and swapping two corners flips it.
  // With a at the origin, b on +x and c on +z it points down, so for an upward `outward` b and c
  // change places.
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) std::swap(b, c);
  models::AddTriangle(m, a, b, c, color);
}

// Stretches a unit-tall piece standing on its middle so it runs from a to b.
glm::mat4 Bar(glm::vec3 a, glm::vec3 b) {
  // The points must differ, since the direction is divided by the length. The scale touches only
  // y, before the turn, so the piece keeps its thickness: the spine in Bones, 0.14 thick and one
  // unit tall, becomes about 1.92 long.
  glm::vec3 d = b - a;
  float length = glm::length(d);
  glm::quat turn(glm::vec3(0.0f, 1.0f, 0.0f), d / length);
  return glm::translate(glm::mat4(1.0f), (a + b) * 0.5f) * glm::mat4_cast(turn) *
         glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, length, 1.0f));
}

Mesh GrassTuft(const AreaStyle& s) {
  Mesh m;
  models::LayoutRandom random(5);
  for (int i = 0; i < 9; ++i) {
    float angle = TAU * static_cast<float>(i) / 9.0f;
    // The first blade stands in the middle, and the others circle it at 0.15 to 0.4 so the tuft
    // has no hollow centre.
    float r = i == 0 ? 0.0f : random.Range(0.15f, 0.4f);
    glm::vec4 blade = i % 3 ? s.detail : Shade(s.detail, -0.14f);
    m.Append(shapes::Cone(0.07f, random.Range(0.5f, 0.85f), blade, 4),
             Place({r * std::cos(angle), 0.0f, r * std::sin(angle)},
                   {random.Range(-18.0f, 18.0f), 0.0f, random.Range(-18.0f, 18.0f)}));
  }
  return m;
}

Mesh TermiteMound(const AreaStyle&) {
  const glm::vec4 clay = Rgb(0xC07A3E);
  Mesh m;
  // The flattened sphere is wider than the main cone's foot (0.8 against 0.7) and rises to 0.1 +
  // 0.8 * 0.45 = 0.46, giving the cone a rounded skirt where it meets the ground.
  m.Append(shapes::Sphere(0.8f, Shade(clay, -0.06f), 3, 7), Place({0.0f, 0.1f, 0.0f}, {}, {1.0f, 0.45f, 1.0f}));
  m.Append(shapes::Cone(0.7f, 1.9f, clay, 7));
  m.Append(shapes::Cone(0.38f, 1.2f, Shade(clay, 0.08f), 6), Place({0.45f, 0.0f, 0.2f}, {0.0f, 0.0f, -8.0f}));
  m.Append(shapes::Cone(0.3f, 0.85f, Shade(clay, -0.1f), 6), Place({-0.35f, 0.0f, -0.32f}, {6.0f, 0.0f, 0.0f}));
  return m;
}

Mesh FallenLog(const AreaStyle& s) {
  Mesh m;
  // A cylinder grows from its base, so after the quarter turn it runs from x = 1.3 to x = -1.3.
  // Its axis is at 0.3 and its radius 0.32, which sinks it 0.02 into the ground.
  m.Append(shapes::Cylinder(0.32f, 2.6f, s.props.trunk, 8), Place({1.3f, 0.3f, 0.0f}, {0.0f, 0.0f, 90.0f}));
  const glm::vec4 cut = Rgb(0xD2AE7A);
  // The cut faces sit 0.01 beyond the log's ends, so they do not share a plane with the cylinder's
  // caps and flicker. Their turns are opposite so that each looks outward.
  m.Append(shapes::Disc(0.27f, cut, 8), Place({1.31f, 0.3f, 0.0f}, {0.0f, 0.0f, -90.0f}));
  m.Append(shapes::Disc(0.27f, cut, 8), Place({-1.31f, 0.3f, 0.0f}, {0.0f, 0.0f, 90.0f}));
  // This takes the style's first accent, so a style that uses the fallen log needs at least one.
  m.Append(shapes::Sphere(0.32f, s.accents.front(), 3, 6), Place({0.3f, 0.58f, 0.0f}, {}, {1.7f, 0.35f, 0.9f}));
  m.Append(shapes::Cylinder(0.08f, 0.5f, s.props.trunk, 5), Place({-0.5f, 0.45f, 0.15f}, {35.0f, 0.0f, 0.0f}));
  return m;
}

Mesh Mushrooms(const AreaStyle& s) {
  Mesh m;
  const glm::vec4 stem = Rgb(0xF3EBDD);
  struct Cap {
    // A spot on the ground: the vector's y is used as z.
    glm::vec2 at;
    float height, radius;
  };
  for (const Cap& c :
       {Cap{{0.0f, 0.0f}, 0.38f, 0.26f}, Cap{{0.32f, 0.16f}, 0.24f, 0.17f}, Cap{{-0.2f, 0.26f}, 0.18f, 0.13f}}) {
    m.Append(shapes::Cylinder(0.06f, c.height, stem, 6), Place({c.at.x, 0.0f, c.at.y}));
    m.Append(shapes::Sphere(c.radius, s.detail, 3, 8), Place({c.at.x, c.height, c.at.y}, {}, {1.0f, 0.62f, 1.0f}));
    for (int k = 0; k < 3; ++k) {
      // Three dots sit on each cap at 0.55 of its radius. The cap's surface there is about 0.52
      // radii above its centre, and the dots' centres are at 0.12 * 4 = 0.48 with a radius of
      // 0.18, so they are half sunk and still show.
      float a = TAU * static_cast<float>(k) / 3.0f + 0.4f;
      m.Append(shapes::Sphere(c.radius * 0.18f, stem, 2, 4),
               Place({c.at.x + 0.55f * c.radius * std::cos(a), c.height + 0.12f * c.radius * 4.0f,
                      c.at.y + 0.55f * c.radius * std::sin(a)}));
    }
  }
  return m;
}

Mesh SnowDrift(const AreaStyle&) {
  Mesh m;
  const glm::vec4 snow = Rgb(0xFFFFFF);
  // All three mounds are centred on y = 0, so only their upper halves rise above the ground, as
  // overlapping domes.
  m.Append(shapes::Sphere(0.7f, snow, 3, 8), Place({0.0f, 0.0f, 0.0f}, {}, {1.5f, 0.45f, 1.0f}));
  m.Append(shapes::Sphere(0.5f, Shade(Rgb(0xE4F0F8), 0.2f), 3, 7), Place({0.7f, 0.0f, 0.3f}, {}, {1.2f, 0.5f, 1.0f}));
  m.Append(shapes::Sphere(0.4f, snow, 3, 7), Place({-0.75f, 0.0f, -0.25f}, {}, {1.1f, 0.45f, 1.0f}));
  return m;
}

Mesh Fern(const AreaStyle& s) {
  Mesh m;
  constexpr int FRONDS = 9;
  for (int i = 0; i < FRONDS; ++i) {
    float yaw = 360.0f * static_cast<float>(i) / FRONDS;
    // A negative turn about x lifts the frond, whose length runs along +z. The steps of 12 give
    // rises of 50, 38 and 26 degrees in turn, so neighbouring fronds do not lie at one height.
    float rise = -50.0f + 12.0f * static_cast<float>(i % 3);
    glm::vec4 leaf = i % 2 ? s.props.foliage : s.props.foliageLight;
    glm::mat4 root = Place({0.0f, 0.05f, 0.0f}, {rise, yaw, 0.0f});
    m.Append(shapes::Box({0.2f, 0.04f, 0.62f}, leaf), root * Place({0.0f, 0.0f, 0.3f}));
    // The outer half hinges 0.6 along the frond and bends 58 degrees down, so the steepest frond
    // ends up 8 degrees below level. Both boxes reach slightly past the hinge, which closes the
    // joint.
    m.Append(shapes::Box({0.16f, 0.04f, 0.6f}, Shade(leaf, 0.06f)),
             root * Place({0.0f, 0.0f, 0.6f}, {58.0f, 0.0f, 0.0f}) * Place({0.0f, 0.0f, 0.28f}));
  }
  return m;
}

Mesh BigLeaf(const AreaStyle& s) {
  Mesh m;
  constexpr int LEAVES = 6;
  for (int i = 0; i < LEAVES; ++i) {
    float yaw = 360.0f * static_cast<float>(i) / LEAVES + 15.0f;
    float rise = -38.0f + 10.0f * static_cast<float>(i % 2);
    glm::vec4 leaf = i % 2 ? s.props.foliage : Shade(s.props.foliageLight, -0.05f);
    glm::mat4 root = Place({0.0f, 0.0f, 0.0f}, {rise, yaw, 0.0f});
    // The quarter turn about x lays the upright stem along the leaf's +z. It is 0.55 long and the
    // blade starts at 0.95 - 0.55 = 0.4, so the two overlap by 0.15.
    m.Append(shapes::Cylinder(0.035f, 0.55f, s.props.pine, 4), root * Place({0.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f}));
    m.Append(shapes::Sphere(0.55f, leaf, 3, 7), root * Place({0.0f, 0.0f, 0.95f}, {}, {0.5f, 0.07f, 1.0f}));
  }
  m.Append(shapes::Sphere(0.2f, s.props.pine, 3, 6), Place({0.0f, 0.05f, 0.0f}));
  return m;
}

Mesh SnowyPine(const AreaStyle& s) {
  Mesh m;
  const glm::vec4 snow = Rgb(0xFFFFFF);
  m.Append(shapes::Cylinder(0.18f, 0.9f, s.props.trunk, 6));
  struct Tier {
    float y, radius, height;
  };
  int i = 0;
  for (const Tier& t : {Tier{0.7f, 1.25f, 1.7f}, Tier{1.6f, 1.0f, 1.5f}, Tier{2.45f, 0.7f, 1.3f}}) {
    // The increment happens here, so the yaw uses the old count and the shade below the new one:
    // yaws of 0, 22 and 44 degrees go with shades of 0.06, 0.12 and 0.18.
    float yaw = 22.0f * static_cast<float>(i++);
    m.Append(shapes::Cone(t.radius, t.height, Shade(s.props.pine, 0.06f * static_cast<float>(i)), 8),
             Place({0.0f, t.y, 0.0f}, {0.0f, yaw, 0.0f}));
    // The snow starts 0.42 up the tier, where the green cone has narrowed to 0.58 of its radius;
    // at 0.62 the snow lies just outside it and ends 0.02 of the height above the tip. Turning it
    // by half of an eight-sided cone's 45 degree step sets its edges over the middle of the green
    // faces.
    m.Append(shapes::Cone(t.radius * 0.62f, t.height * 0.6f, snow, 8),
             Place({0.0f, t.y + t.height * 0.42f, 0.0f}, {0.0f, yaw + 22.5f, 0.0f}));
  }
  return m;
}

Mesh Cycad(const AreaStyle& s) {
  Mesh m;
  // Four stacked drums narrow from 0.3 to 0.21. Each is 0.32 tall but set 0.3 above the last, so
  // they overlap by 0.02 and the top comes to 1.22, just above the point at 1.2 where the fronds
  // start.
  for (int i = 0; i < 4; ++i) {
    float y = 0.3f * static_cast<float>(i);
    m.Append(shapes::Cylinder(0.3f - 0.03f * static_cast<float>(i), 0.32f,
                              i % 2 ? s.props.trunk : Shade(s.props.trunk, 0.12f), 7),
             Place({0.0f, y, 0.0f}, {0.0f, 25.0f * static_cast<float>(i), 0.0f}));
  }
  constexpr int FRONDS = 10;
  for (int i = 0; i < FRONDS; ++i) {
    float yaw = 360.0f * static_cast<float>(i) / FRONDS;
    float rise = i % 2 ? -32.0f : -18.0f;
    // Moving the box by half its length before the turn makes the frond swing about its inner end
    // instead of its middle.
    m.Append(shapes::Box({0.24f, 0.05f, 1.5f}, i % 2 ? s.props.foliage : s.props.foliageLight),
             Place({0.0f, 1.2f, 0.0f}, {rise, yaw, 0.0f}) * Place({0.0f, 0.0f, 0.75f}));
  }
  m.Append(shapes::Cone(0.16f, 0.4f, Rgb(0xC58A3A), 6), Place({0.0f, 1.2f, 0.0f}));
  return m;
}

Mesh TreeFern(const AreaStyle& s) {
  Mesh m;
  constexpr float HEIGHT = 2.6f;
  m.Append(shapes::Cylinder(0.17f, HEIGHT, Shade(s.props.trunk, -0.1f), 6));
  m.Append(shapes::Sphere(0.24f, s.props.trunk, 3, 6), Place({0.0f, HEIGHT, 0.0f}));
  constexpr int FRONDS = 8;
  for (int i = 0; i < FRONDS; ++i) {
    float yaw = 360.0f * static_cast<float>(i) / FRONDS + 10.0f;
    glm::vec4 leaf = i % 2 ? s.props.foliage : s.props.foliageLight;
    glm::mat4 root = Place({0.0f, HEIGHT, 0.0f}, {-18.0f, yaw, 0.0f});
    m.Append(shapes::Box({0.36f, 0.05f, 0.9f}, leaf), root * Place({0.0f, 0.0f, 0.45f}));
    // The outer part starts just inside the first box's end and turns 42 degrees down from a frond
    // that rises 18, so it hangs 24 degrees below level.
    m.Append(shapes::Box({0.3f, 0.05f, 0.8f}, Shade(leaf, -0.06f)),
             root * Place({0.0f, 0.0f, 0.88f}, {42.0f, 0.0f, 0.0f}) * Place({0.0f, 0.0f, 0.38f}));
  }
  return m;
}

Mesh IceBlock(const AreaStyle& s) {
  Mesh m;
  const glm::vec4 frost = Shade(s.detail, 0.55f);
  m.Append(shapes::Box({1.1f, 0.9f, 0.9f}, s.detail), Place({0.0f, 0.45f, 0.0f}, {0.0f, 8.0f, 0.0f}));
  // The frost slab needs the same 8 degree turn as the block under it. It overhangs by 0.02 on
  // every side and its underside, at 0.89, dips 0.01 into the block, so no two faces coincide.
  m.Append(shapes::Box({1.14f, 0.08f, 0.94f}, frost), Place({0.0f, 0.93f, 0.0f}, {0.0f, 8.0f, 0.0f}));
  m.Append(shapes::Box({0.7f, 0.6f, 0.65f}, Shade(s.detail, 0.2f)), Place({0.55f, 0.3f, 0.5f}, {0.0f, 32.0f, 0.0f}));
  m.Append(shapes::Box({0.45f, 0.35f, 0.4f}, Shade(s.detail, -0.06f)),
           Place({-0.62f, 0.18f, 0.45f}, {0.0f, -20.0f, 0.0f}));
  return m;
}

Mesh Bones(const AreaStyle& s) {
  Mesh m;
  const glm::vec4 bone = s.detail;
  constexpr float TOP = 0.95f;
  m.Append(shapes::Box({0.14f, 1.0f, 0.14f}, bone), Bar({-1.0f, TOP, 0.0f}, {0.9f, TOP - 0.25f, 0.0f}));
  // The ribs' roots drop 0.06 for each 0.42 along x, close to the spine's own slope of about
  // 0.055, so they stay attached when both are kept in step. Each side is two bars, out to a bend
  // and then down to the ground.
  for (int i = 0; i < 4; ++i) {
    float x = -0.7f + 0.42f * static_cast<float>(i);
    float y = TOP - 0.06f * static_cast<float>(i);
    for (float side : {-1.0f, 1.0f}) {
      m.Append(shapes::Box({0.1f, 1.0f, 0.1f}, bone), Bar({x, y, 0.0f}, {x, y - 0.25f, side * 0.5f}));
      m.Append(shapes::Box({0.1f, 1.0f, 0.1f}, Shade(bone, -0.05f)),
               Bar({x, y - 0.25f, side * 0.5f}, {x + 0.05f, 0.0f, side * 0.62f}));
    }
  }
  // The skull, resting on the ground in front of the ribs.
  m.Append(shapes::RoundedBox({0.6f, 0.42f, 0.48f}, 0.1f, bone), Place({1.25f, 0.21f, 0.1f}, {0.0f, -15.0f, 0.0f}));
  m.Append(shapes::Box({0.45f, 0.22f, 0.32f}, Shade(bone, -0.04f)), Place({1.6f, 0.11f, 0.0f}, {0.0f, -15.0f, 0.0f}));
  m.Append(shapes::Box({0.12f, 0.1f, 0.1f}, Rgb(0x3A332E)), Place({1.42f, 0.3f, 0.27f}, {0.0f, -15.0f, 0.0f}));
  return m;
}

Mesh EggNest(const AreaStyle&) {
  Mesh m;
  const glm::vec4 twig = Rgb(0x8A6A42), shell = Rgb(0xF3EBD2), spot = Rgb(0x8DB04A);
  constexpr int TWIGS = 12;
  for (int i = 0; i < TWIGS; ++i) {
    float yaw = 360.0f * static_cast<float>(i) / TWIGS;
    float a = glm::radians(yaw);
    // A turn by yaw about y carries +x to (cos, 0, -sin), which is why z has the minus sign: each
    // twig's long side then lies along the ring, not across it. The heights cycle through 0.08,
    // 0.13 and 0.18 for a woven look.
    m.Append(
        shapes::Box({0.1f, 0.12f, 0.5f}, i % 2 ? twig : Shade(twig, -0.15f)),
        Place({0.6f * std::cos(a), 0.08f + 0.05f * static_cast<float>(i % 3), -0.6f * std::sin(a)}, {0.0f, yaw, 8.0f}));
  }
  m.Append(shapes::Disc(0.58f, Rgb(0xC9A66B), 10), Place({0.0f, 0.06f, 0.0f}));
  for (int i = 0; i < 3; ++i) {
    float a = TAU * static_cast<float>(i) / 3.0f;
    glm::vec3 at{0.22f * std::cos(a), 0.28f, 0.22f * std::sin(a)};
    // Stretched by 1.3, an egg is 0.26 from its centre to its lowest point, so it reaches down to
    // 0.02 and rests 0.04 deep in the bed at 0.06.
    m.Append(shapes::Sphere(0.2f, shell, 4, 8), Place(at, {}, {1.0f, 1.3f, 1.0f}));
    m.Append(shapes::Sphere(0.045f, spot, 2, 4), Place(at + glm::vec3(0.12f * std::cos(a), 0.1f, 0.12f * std::sin(a))));
  }
  return m;
}

}  // namespace

// The styles are filled in by position, so a value added or moved here must follow the order of
// the fields in AreaStyle. The palette's name also goes into the mesh key in PieceMesh, so each
// biome needs its own.
AreaStyle StyleOf(BiomeType biome) {
  switch (biome) {
    case BiomeType::FOREST:
      return {{"ForestArea",
               Rgb(0x3C8F3A),
               Rgb(0x62AD45),
               Rgb(0x22693D),
               Rgb(0x7A4E2B),
               Rgb(0x8E949A),
               Rgb(0x8E5F36),
               {Rgb(0xFFFFFF), Rgb(0xB48CFF), Rgb(0xFFD93D)}},
              Rgb(0x3F7F3A),
              {Rgb(0x55963F), Rgb(0x6E7A3A)},
              Rgb(0xD9433B),
              FenceKind::LOG,
              {{Piece::PINE, 6, 0.9f, 1.3f},
               {Piece::ROUND_TREE, 3, 0.85f, 1.15f},
               {Piece::FALLEN_LOG, 2},
               {Piece::ROCK, 3, 0.6f, 1.1f},
               {Piece::MUSHROOMS, 3},
               {Piece::BUSH, 3},
               {Piece::FLOWERS, 1}}};
    case BiomeType::JUNGLE:
      return {{"JungleArea",
               Rgb(0x2C9A45),
               Rgb(0x57C25B),
               Rgb(0x1F6E3A),
               Rgb(0x6B4226),
               Rgb(0x7D8B79),
               Rgb(0x9CC65A),
               {Rgb(0xFF4F7B), Rgb(0xFFB627), Rgb(0xC86BFF), Rgb(0xFF7A3D)}},
              Rgb(0x2B7A3C),
              {Rgb(0x3A9446), Rgb(0x23683A)},
              Rgb(0x9CC65A),
              FenceKind::BAMBOO,
              {{Piece::PALM, 5, 0.9f, 1.25f},
               {Piece::BIG_LEAF, 4},
               {Piece::FERN, 4},
               {Piece::FLOWERS, 4, 1.2f, 1.6f},
               {Piece::ROUND_TREE, 2},
               {Piece::ROCK, 1, 0.6f, 0.9f}}};
    // The palette's last colour list is empty here, and the pieces include no FLOWERS; the same
    // holds for the jurassic style.
    case BiomeType::ARCTIC:
      return {
          {"ArcticArea", Rgb(0xF4F8FB), Rgb(0xFFFFFF), Rgb(0x2E6E5C), Rgb(0x6B4A33), Rgb(0xB7D4E8), Rgb(0xF6F8FA), {}},
          Rgb(0xE3EEF5),
          {Rgb(0xFFFFFF), Rgb(0xC4E0F2)},
          Rgb(0xA8DDF5),
          FenceKind::PICKET,
          {{Piece::SNOWY_PINE, 6, 0.9f, 1.3f},
           {Piece::ICE_BLOCK, 4, 0.8f, 1.2f},
           {Piece::ROCK, 4, 0.6f, 1.2f},
           {Piece::SNOW_DRIFT, 3}}};
    case BiomeType::JURASSIC:
      return {{"JurassicArea",
               Rgb(0x5E8F2F),
               Rgb(0x86AD3E),
               Rgb(0x3F6B2A),
               Rgb(0x5C4030),
               Rgb(0x4F4843),
               Rgb(0x6B4A2E),
               {}},
              Rgb(0x574a41),
              {Rgb(0x6A5D51), Rgb(0x453B34)},
              Rgb(0xEFE8D5),
              FenceKind::STAKE,
              {{Piece::CYCAD, 4},
               {Piece::TREE_FERN, 4, 0.9f, 1.25f},
               {Piece::FERN, 4, 1.1f, 1.5f},
               {Piece::ROCK, 4, 0.7f, 1.3f},
               {Piece::BONES, 0.5f, 0.9f, 1.1f},
               {Piece::EGG_NEST, 0.5f, 0.9f, 1.1f}}};
    case BiomeType::SAVANA:
    // A value outside the five biomes gets the savana's style, so callers do not have to handle an
    // empty one.
    default:
      return {{"SavanaArea",
               Rgb(0x8FA23A),
               Rgb(0xB5B84A),
               Rgb(0x6E8A35),
               Rgb(0x7A5230),
               Rgb(0xC98A4B),
               Rgb(0xA0703F),
               {Rgb(0xFFB627), Rgb(0xFF7A3D)}},
              Rgb(0xCDB45C),
              {Rgb(0xE2C767), Rgb(0xC99A57)},
              Rgb(0xE6C15A),
              FenceKind::RAIL,
              {{Piece::ACACIA, 4, 0.85f, 1.2f},
               {Piece::GRASS_TUFT, 6, 0.8f, 1.3f},
               {Piece::TERMITE_MOUND, 2, 0.8f, 1.2f},
               {Piece::ROCK, 3, 0.6f, 1.1f},
               {Piece::BUSH, 2, 0.7f, 1.0f}}};
  }
}

// A flat low-poly blob facing up at y = 0: a fan from the centre through a middle ring to the
// outline (outline[i] is the rim point i), each facet a shade off the colour.
Mesh GroundBlob(const std::vector<glm::vec2>& outline, glm::vec4 color, uint64_t seed) {
  Mesh m;
  models::LayoutRandom shade(seed);
  const glm::vec3 up{0.0f, 1.0f, 0.0f};
  const size_t n = outline.size();
  // The index wraps, so the last spoke joins up with the first. The middle ring is the outline
  // scaled to 0.55, which means the outline has to surround the origin without folding back for
  // the facets not to overlap.
  auto rim = [&](size_t i, float f) { return glm::vec3(outline[i % n].x * f, 0.0f, outline[i % n].y * f); };
  // Each step adds one inner triangle and the two halves of the outer quad, so a 9-point outline
  // gives 27 facets. With an empty outline the loop never runs and the mesh stays empty.
  for (size_t i = 0; i < n; ++i) {
    AddFacing(m, glm::vec3(0.0f), rim(i, 0.55f), rim(i + 1, 0.55f), Shade(color, shade.Range(-0.035f, 0.035f)), up);
    AddFacing(m, rim(i, 0.55f), rim(i, 1.0f), rim(i + 1, 1.0f), Shade(color, shade.Range(-0.035f, 0.035f)), up);
    AddFacing(m, rim(i, 0.55f), rim(i + 1, 1.0f), rim(i + 1, 0.55f), Shade(color, shade.Range(-0.035f, 0.035f)), up);
  }
  return m;
}

Mesh AccentBlob(glm::vec4 color, int variant) {
  // Every variant has its own seed and one more point than the one before: 0 uses seed 91 and 9
  // points, 1 uses 122 and 10. Radii stay between 0.72 and 1, so the blob fits in a unit circle.
  models::LayoutRandom random(91u + static_cast<uint64_t>(variant) * 31u);
  std::vector<glm::vec2> outline;
  const int points = 9 + variant;
  for (int i = 0; i < points; ++i) {
    float angle = TAU * static_cast<float>(i) / static_cast<float>(points);
    float r = random.Range(0.72f, 1.0f);
    outline.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return GroundBlob(outline, color, 7u + static_cast<uint64_t>(variant));
}

// The volcano's cone: a frustum in two bands with a wobbling outline, lava in the crater and
// down a few runs of its flank.
Mesh Volcano() {
  Mesh m;
  constexpr int SIDES = 11;
  struct Ring {
    float radius, height;
    glm::vec4 color;
  };
  const Ring rings[] = {
      {3.6f, 0.0f, Rgb(0x7A6350)}, {2.2f, 1.6f, Rgb(0x6A5546)}, {1.1f, VOLCANO_HEIGHT, Rgb(0x4E3F36)}};
  models::LayoutRandom random(41);
  // Drawn once for every corner before any face is built: faces that share a corner read the same
  // factor and meet without cracks. Drawing inside `point` would tear the cone apart and leave the
  // lava off the flank.
  float wobble[3][SIDES];
  for (auto& ring : wobble)
    for (float& w : ring) w = random.Range(0.88f, 1.08f);
  // A point on ring `ring` at spoke i, turned a little round and lifted off the flank.
  auto point = [&](int ring, int i, float turn = 0.0f, float lift = 0.0f) {
    // Spoke 11 wraps to spoke 0, so the loops below can ask for i + 1 and still close the ring.
    float a = TAU * static_cast<float>(i % SIDES) / SIDES + turn;
    float r = rings[ring].radius * wobble[ring][i % SIDES] + lift;
    return glm::vec3(r * std::cos(a), rings[ring].height, r * std::sin(a));
  };
  for (int ring = 0; ring < 2; ++ring)
    for (int i = 0; i < SIDES; ++i) {
      glm::vec3 a = point(ring, i), b = point(ring, i + 1), c = point(ring + 1, i), d = point(ring + 1, i + 1);
      // The two lower corners added up, without their height, point away from the axis through the
      // middle of this face. That is enough for AddFacing to tell outside from inside.
      glm::vec3 out = glm::vec3(a.x + b.x, 0.0f, a.z + b.z);
      AddFacing(m, a, b, c, Shade(rings[ring].color, random.Range(-0.05f, 0.05f)), out);
      AddFacing(m, c, b, d, Shade(rings[ring].color, random.Range(-0.05f, 0.05f)), out);
    }
  const glm::vec4 lava = Rgb(0xFF6B2C), glow = Rgb(0xFFA040);
  // The lava lies 0.12 below the rim, so the crater keeps a visible lip.
  m.Append(shapes::Disc(1.0f, lava, SIDES), Place({0.0f, VOLCANO_HEIGHT - 0.12f, 0.0f}));
  // Tongues of lava down the flank along a few spokes: a strip over the upper band that
  // narrows to a point on the lower one.
  for (int i : {1, 5, 8}) {
    glm::vec3 outward = point(0, i) * glm::vec3(1.0f, 0.0f, 1.0f);
    // The strip keeps its width while the cone widens: 1.1 * 0.14 and 2.2 * 0.07 are both 0.154 to
    // either side of the spoke, before the wobble. The lifts of 0.05 and 0.07 hold it clear of the
    // flank, where it would otherwise flicker against the rock.
    glm::vec3 tl = point(2, i, -0.14f, 0.05f), tr = point(2, i, 0.14f, 0.05f);
    glm::vec3 ml = point(1, i, -0.07f, 0.07f), mr = point(1, i, 0.07f, 0.07f);
    // The tip lies part of the way from the middle ring to the base: 0.3 for spoke 1, 0.2 for
    // spokes 5 and 8. That puts it at heights of 1.12 and 1.28, so the runs are not all equally
    // long.
    glm::vec3 tip =
        glm::mix(point(1, i, 0.0f, 0.07f), point(0, i, 0.0f, 0.07f), 0.4f - 0.1f * static_cast<float>(i % 3));
    AddFacing(m, tl, tr, ml, glow, outward);
    AddFacing(m, ml, tr, mr, glow, outward);
    AddFacing(m, ml, mr, tip, lava, outward);
  }
  return m;
}

Mesh Smoke() {
  Mesh m;
  m.Append(shapes::Sphere(0.7f, Rgb(0xE8E6E3), 4, 8));
  m.Append(shapes::Sphere(0.55f, Rgb(0xD6D3CF), 4, 8), Place({0.45f, 0.6f, 0.2f}));
  m.Append(shapes::Sphere(0.42f, Rgb(0xF2F1EF), 4, 8), Place({-0.2f, 1.15f, -0.1f}));
  return m;
}

// One section runs along x from -HALF to HALF. Its rails take the full length, so sections set end
// to end join up, while the posts at the ends stand a little inside and do not collide with the
// next section's.
Mesh FenceMesh(const AreaStyle& s) {
  Mesh m;
  constexpr float L = FENCE_LENGTH, HALF = FENCE_LENGTH * 0.5f;
  const glm::vec4 wood = s.props.fence;
  switch (s.fence) {
    case FenceKind::RAIL:
      for (float x : {-HALF + 0.1f, -HALF / 3.0f, HALF / 3.0f, HALF - 0.1f})
        m.Append(shapes::Box({0.14f, 0.75f, 0.14f}, Shade(wood, -0.1f)), Place({x, 0.375f, 0.0f}));
      for (float y : {0.32f, 0.6f}) m.Append(shapes::Box({L, 0.1f, 0.06f}, wood), Place({0.0f, y, 0.08f}));
      break;
    case FenceKind::LOG:
      for (float x : {-HALF + 0.12f, 0.0f, HALF - 0.12f})
        m.Append(shapes::Cylinder(0.12f, 0.95f, Shade(s.props.trunk, -0.05f), 6), Place({x, 0.0f, 0.0f}));
      // The logs grow from their base at x = HALF and the quarter turn carries them to -HALF,
      // unlike the boxes of the other fences, which are centred on x = 0.
      for (float y : {0.4f, 0.75f})
        m.Append(shapes::Cylinder(0.09f, L, wood, 6), Place({HALF, y, 0.14f}, {0.0f, 0.0f, 90.0f}));
      break;
    case FenceKind::BAMBOO: {
      int i = 0;
      for (float x = -HALF + 0.1f; x < HALF; x += 0.2f, ++i) {
        // The remainders run 0, 3, 2, 1, so the canes repeat heights of 0.95, 1.19, 1.11 and 1.03:
        // uneven to the eye without any random numbers.
        float height = 0.95f + 0.08f * static_cast<float>((i * 7) % 4);
        glm::vec4 cane = i % 2 ? s.detail : Shade(s.detail, -0.08f);
        m.Append(shapes::Cylinder(0.065f, height, cane, 6), Place({x, 0.0f, 0.0f}));
        for (float y : {0.38f, 0.78f})
          m.Append(shapes::Cylinder(0.075f, 0.04f, Shade(cane, -0.2f), 6), Place({x, y, 0.0f}));
      }
      for (float y : {0.3f, 0.72f}) m.Append(shapes::Box({L, 0.06f, 0.05f}, Rgb(0x8A6A3A)), Place({0.0f, y, 0.08f}));
      break;
    }
    case FenceKind::PICKET:
      for (float x = -HALF + 0.15f; x < HALF; x += 0.3f) {
        m.Append(shapes::Box({0.12f, 0.62f, 0.04f}, wood), Place({x, 0.31f, 0.0f}));
        m.Append(shapes::Cone(0.085f, 0.14f, wood, 4),
                 Place({x, 0.62f, 0.0f}, {0.0f, 45.0f, 0.0f}, {1.0f, 1.0f, 0.35f}));
      }
      for (float y : {0.18f, 0.46f})
        m.Append(shapes::Box({L, 0.08f, 0.04f}, Shade(wood, -0.06f)), Place({0.0f, y, -0.04f}));
      break;
    case FenceKind::STAKE: {
      int i = 0;
      for (float x = -HALF + 0.14f; x < HALF; x += 0.28f, ++i) {
        // The same trick with three steps: heights of 1.0, 1.24 and 1.12 in turn. The pointed tip
        // is placed at the stake's own height, so both must use this value.
        float height = 1.0f + 0.12f * static_cast<float>((i * 5) % 3);
        glm::vec4 log = i % 2 ? wood : Shade(wood, 0.08f);
        m.Append(shapes::Cylinder(0.12f, height, log, 6), Place({x, 0.0f, 0.0f}));
        m.Append(shapes::Cone(0.12f, 0.26f, Shade(log, 0.15f), 6), Place({x, height, 0.0f}));
      }
      // Set at z = 0.13, the lashing lies across the front of the stakes, whose radius is 0.12,
      // and stays visible.
      m.Append(shapes::Box({L, 0.06f, 0.05f}, Rgb(0xC9A66B)), Place({0.0f, 0.62f, 0.13f}));
      break;
    }
  }
  return m;
}

// The name is also the first half of the key in PieceMesh, so pieces built in this namespace must
// not share one. Kinds that exist as props take their name from PropName.
PieceInfo InfoOf(Piece piece) {
  switch (piece) {
    case Piece::ACACIA: return {PropName(PropKind::ACACIA_TREE), true};
    case Piece::PINE: return {PropName(PropKind::CONE_TREE), true};
    case Piece::ROUND_TREE: return {PropName(PropKind::ROUND_TREE), true};
    case Piece::PALM: return {PropName(PropKind::PALM_TREE), true};
    case Piece::SNOWY_PINE: return {"SnowyPine", true};
    case Piece::CYCAD: return {"Cycad", true};
    case Piece::TREE_FERN: return {"TreeFern", true};
    case Piece::BUSH: return {PropName(PropKind::BUSH), false};
    case Piece::GRASS_TUFT: return {"GrassTuft", true};
    case Piece::FERN: return {"Fern", true};
    case Piece::BIG_LEAF: return {"BigLeafPlant", true};
    case Piece::FLOWERS: return {PropName(PropKind::FLOWERS), false};
    case Piece::MUSHROOMS: return {"Mushrooms", false};
    case Piece::SNOW_DRIFT: return {"SnowDrift", false};
    case Piece::ROCK: return {PropName(PropKind::ROCK), false};
    case Piece::TERMITE_MOUND: return {"TermiteMound", false};
    case Piece::FALLEN_LOG: return {"FallenLog", false};
    case Piece::ICE_BLOCK: return {"IceBlock", false};
    case Piece::BONES: return {"Bones", false};
    case Piece::EGG_NEST: return {"EggNest", false};
  }
  return {"Piece", false};
}

// Works in two steps: kinds that PropMesh can make return at once, and the rest go on to a
// builder. A new piece needs a case in one of the two switches and one in InfoOf.
MeshHandle PieceMesh(Piece piece, const AreaStyle& s) {
  switch (piece) {
    case Piece::ACACIA: return PropMesh(PropKind::ACACIA_TREE, s.props);
    case Piece::PINE: return PropMesh(PropKind::CONE_TREE, s.props);
    case Piece::ROUND_TREE: return PropMesh(PropKind::ROUND_TREE, s.props);
    case Piece::PALM: return PropMesh(PropKind::PALM_TREE, s.props);
    case Piece::BUSH: return PropMesh(PropKind::BUSH, s.props);
    case Piece::FLOWERS: return PropMesh(PropKind::FLOWERS, s.props);
    case Piece::ROCK: return PropMesh(PropKind::ROCK, s.props);
    default: break;
  }
  // The palette name keeps the biomes apart: the fern is "Fern/JungleArea" in one and
  // "Fern/JurassicArea" in the other, with different leaf colours. The builders also read the
  // detail and accent colours, which are not in the key, so styles that differ in those need
  // different palette names too.
  return models::SharedMesh(fmt::format("{}/{}", InfoOf(piece).name, s.props.name), [&] {
    switch (piece) {
      case Piece::SNOWY_PINE: return SnowyPine(s);
      case Piece::CYCAD: return Cycad(s);
      case Piece::TREE_FERN: return TreeFern(s);
      case Piece::GRASS_TUFT: return GrassTuft(s);
      case Piece::FERN: return Fern(s);
      case Piece::BIG_LEAF: return BigLeaf(s);
      case Piece::MUSHROOMS: return Mushrooms(s);
      case Piece::SNOW_DRIFT: return SnowDrift(s);
      case Piece::TERMITE_MOUND: return TermiteMound(s);
      case Piece::FALLEN_LOG: return FallenLog(s);
      case Piece::ICE_BLOCK: return IceBlock(s);
      case Piece::BONES: return Bones(s);
      case Piece::EGG_NEST: return EggNest(s);
      // An unlisted kind yields an empty mesh, for which Reach gives 0.
      default: return Mesh{};
    }
  });
}

// The largest horizontal distance of a vertex from the y axis, height left out: a vertex at (0.3,
// 2, 0.4) counts as 0.5. It is measured on the mesh as built, so a piece placed at another scale
// needs the result scaled as well. A handle without a mesh gets 0.5.
float Reach(MeshHandle mesh) {
  const Mesh* m = MeshLibrary::Get(mesh);
  if (!m) return 0.5f;
  float reach = 0.0f;
  for (const Vertex& v : m->vertices) reach = std::max(reach, glm::length(glm::vec2(v.position.x, v.position.z)));
  return reach;
}

}  // namespace lumora::areas
