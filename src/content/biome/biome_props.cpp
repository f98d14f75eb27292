/*
 * Builds low-poly scenery meshes in code, from plants and rocks to ice, lava and a volcano. Each
 * public function starts an empty mesh, appends primitives or raw triangles moved into place by a
 * matrix, and returns the result, so calls share no state. Leafy props go through AddLeaf, and the
 * ferns and the cycad reach it through AddFrond, while Frustum serves both as a building block
 * here and as a public shape. Sizes are mostly fixed numbers with y up and the ground at y = 0,
 * and colours come largely from the caller, varied by Shade so that neighbouring parts stand
 * apart.
 */
#include "content/biome/biome_props.h"

#include <cmath>
#include <iterator>

#include "content/models/model_mesh.h"
#include "platform/render/shapes.h"

namespace lumora::biome_props {
namespace {

using models::Place;
using models::Rgb;
using models::Shade;

constexpr float TAU = 6.28318530717958647692f;

// A thin leaf blade: a flat diamond from the origin out along +z, tilted up by pitch degrees.
void AddLeaf(Mesh& m, glm::mat4 at, float length, float width, glm::vec4 color) {
  // The side corners sit 0.04 above the line from base to tip, so the blade is folded slightly
  // along its middle and its halves face different ways.
  glm::vec3 base{0.0f}, tip{0.0f, 0.0f, length};
  glm::vec3 left{-width * 0.5f, 0.04f, length * 0.45f}, right{width * 0.5f, 0.04f, length * 0.45f};
  auto P = [&](glm::vec3 p) { return glm::vec3(at * glm::vec4(p, 1.0f)); };
  // Both faces, so a drooping leaf seen from below is not a hole.
  models::AddTriangle(m, P(base), P(tip), P(right), color);
  // The left half of the front face. Each half is added twice with opposite winding, and the
  // reverse pair is shaded darker, so a new corner order must be changed in both copies.
  models::AddTriangle(m, P(base), P(left), P(tip), Shade(color, 0.06f));
  models::AddTriangle(m, P(base), P(right), P(tip), Shade(color, -0.1f));
  models::AddTriangle(m, P(base), P(tip), P(left), Shade(color, -0.1f));
}

// A frond that bends down towards its tip: segments, each pitched a little lower.
void AddFrond(Mesh& m, glm::vec3 from, float yaw, float pitch, float droop, float length, float width, glm::vec4 color,
              int segments = 3) {
  // Only the yaw is applied here. The matrix then walks along the frond, ending each pass at the
  // tip of the segment just added.
  glm::mat4 at = Place(from, {0.0f, yaw, 0.0f});
  float step = length / static_cast<float>(segments);
  for (int s = 0; s < segments; ++s) {
    // This pitch is relative to the previous segment, because the matrix carries earlier turns
    // along. With pitch -38 and droop 24 the three values are -38, -14 and 10, which add up to
    // -38, -52 and -42 degrees. A negative pitch raises the +z direction.
    float p = pitch + droop * static_cast<float>(s);
    glm::mat4 seg = at * Place({0.0f, 0.0f, 0.0f}, {p, 0.0f, 0.0f});
    // Each segment loses a quarter of the full width: 1, 0.75, 0.5, then 0.25 for a fourth. A
    // fifth would have no width, so four is the practical limit for segments.
    float w = width * (1.0f - 0.25f * static_cast<float>(s));
    // The leaf is 15% longer than the step, so it overlaps the next segment's base, where both
    // blades narrow to a point.
    AddLeaf(m, seg, step * 1.15f, w, s % 2 ? Shade(color, 0.05f) : color);
    at = seg * Place({0.0f, 0.0f, step});
  }
}

}  // namespace

// Walks round the axis, adding two triangles of wall and one of top cap per side. There is no
// bottom face, so the base has to rest on or in something. A top of 0 gives a pointed cone and
// skips the cap, and zero sides give an empty mesh.
Mesh Frustum(float bottom, float top, float height, glm::vec4 color, int sides) {
  Mesh m;
  for (int i = 0; i < sides; ++i) {
    float a0 = TAU * static_cast<float>(i) / static_cast<float>(sides);
    float a1 = TAU * static_cast<float>(i + 1) / static_cast<float>(sides);
    glm::vec3 b0{bottom * std::cos(a0), 0.0f, bottom * std::sin(a0)};
    glm::vec3 b1{bottom * std::cos(a1), 0.0f, bottom * std::sin(a1)};
    glm::vec3 t0{top * std::cos(a0), height, top * std::sin(a0)};
    glm::vec3 t1{top * std::cos(a1), height, top * std::sin(a1)};
    // Alternate sides differ in shade so the facets read. With an odd count, such as 7, the first
    // and last sides are neighbours with the same shade.
    glm::vec4 facet = Shade(color, i % 2 ? 0.03f : -0.03f);
    models::AddTriangle(m, b0, t1, b1, facet);
    models::AddTriangle(m, b0, t0, t1, facet);
    if (top > 0.0f) models::AddTriangle(m, glm::vec3(0.0f, height, 0.0f), t1, t0, Shade(color, 0.08f));
  }
  return m;
}

Mesh TermiteMound(glm::vec4 clay) {
  Mesh m;
  m.Append(Frustum(1.1f, 0.55f, 1.4f, clay, 7));
  // Starts at 1.4, the height of the tier below, with a bottom radius equal to that tier's top,
  // 0.55. The cone above it starts at 2.85, sunk 0.05 below the 2.9 where this one ends.
  m.Append(Frustum(0.55f, 0.2f, 1.5f, Shade(clay, 0.06f), 6), Place({0.05f, 1.4f, 0.0f}, {0.0f, 20.0f, 0.0f}));
  m.Append(shapes::Cone(0.22f, 0.5f, Shade(clay, 0.1f), 6), Place({0.1f, 2.85f, 0.0f}));
  // Side spires.
  m.Append(Frustum(0.45f, 0.12f, 1.5f, Shade(clay, -0.05f), 6), Place({0.75f, 0.0f, 0.35f}, {0.0f, 0.0f, -8.0f}));
  m.Append(Frustum(0.35f, 0.1f, 1.0f, Shade(clay, 0.03f), 5), Place({-0.6f, 0.0f, -0.5f}, {0.0f, 0.0f, 10.0f}));
  return m;
}

Mesh DryBush(glm::vec4 twig, glm::vec4 leaf) {
  Mesh m;
  for (int i = 0; i < 6; ++i) {
    float yaw = 60.0f * static_cast<float>(i) + 13.0f;
    m.Append(shapes::Cylinder(0.035f, 0.9f, twig, 4), Place({0.0f, 0.0f, 0.0f}, {35.0f, yaw, 0.0f}));
  }
  m.Append(shapes::Sphere(0.55f, leaf, 3, 6), Place({0.0f, 0.55f, 0.0f}, {}, {1.2f, 0.6f, 1.1f}));
  m.Append(shapes::Sphere(0.35f, Shade(leaf, 0.1f), 3, 5), Place({0.45f, 0.45f, 0.2f}, {}, {1.0f, 0.6f, 1.0f}));
  m.Append(shapes::Sphere(0.3f, Shade(leaf, -0.08f), 3, 5), Place({-0.4f, 0.4f, -0.25f}, {}, {1.0f, 0.6f, 1.0f}));
  return m;
}

Mesh GrassTuft(glm::vec4 blade, glm::vec4 tip) {
  Mesh m;
  constexpr int BLADES = 5;
  for (int i = 0; i < BLADES; ++i) {
    // The odd blades turn 17 degrees further to break the even spacing: the yaws are 0, 89, 144,
    // 233 and 288.
    float yaw = 360.0f * static_cast<float>(i) / BLADES + 17.0f * static_cast<float>(i % 2);
    float height = 0.45f + 0.12f * static_cast<float>(i % 3);
    glm::mat4 at = Place({0.0f, 0.0f, 0.0f}, {-70.0f + 6.0f * static_cast<float>(i % 2), yaw, 0.0f});
    AddLeaf(m, at, height, 0.12f, i % 2 ? tip : blade);
  }
  return m;
}

Mesh Boulder(glm::vec4 stone, uint64_t seed) {
  Mesh m;
  models::LayoutRandom random(seed);
  // The main stone does not depend on the seed. Its centre is lower than its half height, so the
  // underside is buried. The seed places, sizes and shades the two smaller stones leaning on it.
  m.Append(shapes::Sphere(1.0f, stone, 3, 6), Place({0.0f, 0.45f, 0.0f}, {0.0f, 0.0f, 6.0f}, {1.25f, 0.8f, 1.05f}));
  for (int i = 0; i < 2; ++i) {
    float a = random.Range(0.0f, TAU);
    float r = random.Range(0.5f, 0.7f);
    m.Append(shapes::Sphere(r, Shade(stone, random.Range(-0.08f, 0.12f)), 3, 5),
             Place({0.9f * std::cos(a), 0.25f + random.Range(0.0f, 0.4f), 0.8f * std::sin(a)},
                   {0.0f, random.Range(0.0f, 90.0f), 0.0f}, {1.1f, 0.75f, 1.0f}));
  }
  return m;
}

Mesh Pine(glm::vec4 needles, glm::vec4 trunk, glm::vec4 snow, bool snowy) {
  Mesh m;
  m.Append(shapes::Cylinder(0.22f, 1.1f, trunk, 6));
  constexpr int TIERS = 4;
  for (int i = 0; i < TIERS; ++i) {
    float f = static_cast<float>(i);
    // Tiers overlap: the first spans 0.8 to 2.5 and the second starts at 1.75. Changing the step
    // in y or the height can open gaps that show between them.
    float radius = 1.45f - 0.3f * f, height = 1.7f - 0.15f * f, y = 0.8f + 0.95f * f;
    m.Append(shapes::Cone(radius, height, Shade(needles, 0.06f * f), 8),
             Place({0.0f, y, 0.0f}, {0.0f, 20.0f * f, 0.0f}));
    // The snow cone starts 0.47 of the way up, where the green cone has narrowed to 0.53 of its
    // radius. At 0.55 it sits just outside, and it ends at 1.02 of the height, just over the tip.
    // The extra 22.5 degrees is half of one of the eight sides.
    if (snowy)
      m.Append(shapes::Cone(radius * 0.55f, height * 0.55f, Shade(snow, -0.02f * f), 8),
               Place({0.0f, y + height * 0.47f, 0.0f}, {0.0f, 20.0f * f + 22.5f, 0.0f}));
  }
  return m;
}

Mesh FallenLog(glm::vec4 bark, glm::vec4 cut, glm::vec4 moss) {
  Mesh m;
  constexpr float LENGTH = 3.6f, RADIUS = 0.38f;
  // Lies along x, resting on the ground.
  m.Append(shapes::Cylinder(RADIUS, LENGTH, bark, 7), Place({-LENGTH * 0.5f, RADIUS, 0.0f}, {0.0f, 0.0f, -90.0f}));
  // Each cut face is a thin slab growing outwards from inside the log. On the right it runs from
  // 1.78 to 1.82 while the bark ends at 1.8, so it shows by 0.02. Its smaller radius leaves a ring
  // of bark.
  for (float x : {-LENGTH * 0.5f - 0.01f, LENGTH * 0.5f + 0.01f})
    m.Append(shapes::Cylinder(RADIUS * 0.85f, 0.04f, cut, 7),
             Place({x + (x > 0 ? -0.03f : 0.03f), RADIUS, 0.0f}, {0.0f, 0.0f, x > 0 ? -90.0f : 90.0f}));
  m.Append(shapes::Sphere(0.28f, moss, 3, 6), Place({0.4f, RADIUS * 1.85f, 0.05f}, {}, {1.6f, 0.45f, 1.0f}));
  m.Append(shapes::Cylinder(0.09f, 0.6f, bark, 5), Place({-0.6f, RADIUS * 1.4f, 0.1f}, {0.0f, 0.0f, 30.0f}));
  return m;
}

Mesh Mushrooms(glm::vec4 cap) {
  Mesh m;
  const glm::vec4 stem = Rgb(0xF3EAD8), dot = Rgb(0xFFFFFF);
  // Each entry holds the x and z position, then the scale in its third value.
  constexpr glm::vec3 SPOTS[] = {{0.0f, 0.0f, 1.0f}, {0.32f, 0.12f, 0.7f}, {-0.25f, 0.22f, 0.55f}};
  for (glm::vec3 s : SPOTS) {
    float h = 0.32f * s.z;
    // The fixed 0.02 keeps small stems from getting too thin: at scale 0.55 the radius is 0.053
    // rather than 0.033.
    m.Append(shapes::Cylinder(0.06f * s.z + 0.02f, h, stem, 5), Place({s.x, 0.0f, s.y}));
    m.Append(shapes::Sphere(0.22f * s.z, cap, 3, 7), Place({s.x, h, s.y}, {}, {1.0f, 0.6f, 1.0f}));
    m.Append(shapes::Sphere(0.04f, dot, 2, 4), Place({s.x + 0.08f * s.z, h + 0.11f * s.z, s.y}));
  }
  return m;
}

Mesh Fern(glm::vec4 leaf, int fronds, float length) {
  Mesh m;
  for (int i = 0; i < fronds; ++i) {
    float yaw = 360.0f * static_cast<float>(i) / static_cast<float>(fronds) + 11.0f * static_cast<float>(i % 3);
    AddFrond(m, {0.0f, 0.05f, 0.0f}, yaw, -38.0f + 8.0f * static_cast<float>(i % 2), 24.0f, length, 0.5f * length,
             i % 2 ? leaf : Shade(leaf, 0.08f));
  }
  return m;
}

Mesh Pebble(glm::vec4 stone) {
  Mesh m;
  m.Append(shapes::Sphere(0.35f, stone, 2, 5), Place({0.0f, 0.06f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.3f, 0.45f, 1.0f}));
  m.Append(shapes::Sphere(0.2f, Shade(stone, 0.1f), 2, 5), Place({0.4f, 0.04f, 0.15f}, {}, {1.2f, 0.5f, 1.0f}));
  return m;
}

Mesh IceBlock(glm::vec4 ice) {
  Mesh m;
  // The two lower boxes are centred at half their height so they rest on the ground before
  // tilting. The third is sunk slightly into the top of the first.
  m.Append(shapes::Box({1.5f, 1.2f, 1.3f}, ice), Place({0.0f, 0.6f, 0.0f}, {0.0f, 8.0f, 4.0f}));
  m.Append(shapes::Box({0.9f, 0.8f, 0.9f}, Shade(ice, 0.15f)), Place({0.75f, 0.4f, 0.55f}, {0.0f, 35.0f, -6.0f}));
  m.Append(shapes::Box({0.8f, 0.35f, 0.7f}, Shade(ice, 0.3f)), Place({-0.1f, 1.3f, 0.0f}, {0.0f, 50.0f, 0.0f}));
  return m;
}

Mesh IceFloe(glm::vec4 ice, uint64_t seed) {
  Mesh m;
  models::LayoutRandom random(seed);
  constexpr int CORNERS = 7;
  constexpr float TOP = 0.18f, BOTTOM = -0.25f;
  glm::vec3 ring[CORNERS];
  for (int i = 0; i < CORNERS; ++i) {
    // A corner strays at most a quarter of a slot either way, so neighbours stay between half a
    // slot and one and a half apart. That keeps the ring in order and its edges from crossing.
    float a = TAU * (static_cast<float>(i) + random.Range(-0.25f, 0.25f)) / CORNERS;
    float r = random.Range(0.7f, 1.2f);
    ring[i] = {r * std::cos(a), 0.0f, r * std::sin(a)};
  }
  const glm::vec4 side = Shade(ice, -0.18f);
  for (int i = 0; i < CORNERS; ++i) {
    // The last corner joins back to the first. The floe gets a top and sides but no underside,
    // which is at -0.25, below the ground plane.
    glm::vec3 a = ring[i], b = ring[(i + 1) % CORNERS];
    models::AddTriangle(m, {0.0f, TOP, 0.0f}, b + glm::vec3(0, TOP, 0), a + glm::vec3(0, TOP, 0),
                        Shade(ice, random.Range(-0.03f, 0.04f)));
    models::AddTriangle(m, a + glm::vec3(0, TOP, 0), b + glm::vec3(0, TOP, 0), b + glm::vec3(0, BOTTOM, 0), side);
    models::AddTriangle(m, a + glm::vec3(0, TOP, 0), b + glm::vec3(0, BOTTOM, 0), a + glm::vec3(0, BOTTOM, 0), side);
  }
  return m;
}

Mesh SnowDrift(glm::vec4 snow) {
  Mesh m;
  // The mounds are centred below the ground, so just their upper caps show as low humps.
  m.Append(shapes::Sphere(1.0f, snow, 3, 7), Place({0.0f, -0.15f, 0.0f}, {0.0f, 0.0f, 8.0f}, {1.8f, 0.75f, 1.0f}));
  m.Append(shapes::Sphere(0.7f, Shade(snow, -0.05f), 3, 6), Place({1.2f, -0.1f, 0.3f}, {}, {1.2f, 0.6f, 0.9f}));
  m.Append(shapes::Sphere(0.5f, Rgb(0xCFE6F5), 2, 6), Place({-1.1f, -0.05f, -0.2f}, {}, {1.1f, 0.5f, 0.9f}));
  return m;
}

Mesh JungleTree(glm::vec4 canopy, glm::vec4 trunk, glm::vec4 vine) {
  Mesh m;
  m.Append(Frustum(0.55f, 0.3f, 3.4f, trunk, 7));
  // Buttress roots.
  for (int i = 0; i < 4; ++i)
    m.Append(shapes::Box({0.14f, 0.7f, 0.9f}, Shade(trunk, -0.06f)),
             Place({0.0f, 0.3f, 0.0f}, {0.0f, 45.0f + 90.0f * static_cast<float>(i), 0.0f}) *
                 Place({0.0f, 0.0f, 0.5f}, {-25.0f, 0.0f, 0.0f}));
  m.Append(shapes::Sphere(1.9f, canopy, 4, 8), Place({0.0f, 4.0f, 0.0f}, {}, {1.0f, 0.62f, 1.0f}));
  m.Append(shapes::Sphere(1.2f, Shade(canopy, 0.12f), 4, 7), Place({0.9f, 4.7f, 0.4f}));
  m.Append(shapes::Sphere(1.1f, Shade(canopy, -0.06f), 4, 7), Place({-1.0f, 4.5f, -0.5f}));
  // Vines hanging from the canopy's rim, leaves along them.
  for (int i = 0; i < 5; ++i) {
    float a = TAU * (static_cast<float>(i) + 0.3f) / 5.0f;
    float length = 1.6f + 0.5f * static_cast<float>(i % 3);
    glm::vec3 top{1.55f * std::cos(a), 3.9f, 1.55f * std::sin(a)};
    // The cylinder grows upwards from its origin, so it is placed at the vine's lower end to
    // finish at the canopy.
    m.Append(shapes::Cylinder(0.04f, length, vine, 4), Place(top - glm::vec3(0.0f, length, 0.0f)));
    // The leaves sit 0.4 and 0.85 of the way down. A yaw of 90 degrees minus the vine's angle
    // points the first away from the trunk, and the second is turned half round to face it.
    for (int k = 0; k < 2; ++k)
      AddLeaf(m,
              Place(top - glm::vec3(0.0f, length * (0.4f + 0.45f * static_cast<float>(k)), 0.0f),
                    {-30.0f, glm::degrees(-a) + 90.0f + 180.0f * static_cast<float>(k), 0.0f}),
              0.3f, 0.18f, Shade(vine, 0.15f));
  }
  return m;
}

Mesh BigLeaves(glm::vec4 leaf) {
  Mesh m;
  constexpr int LEAVES = 5;
  for (int i = 0; i < LEAVES; ++i) {
    float yaw = 360.0f * static_cast<float>(i) / LEAVES + 9.0f;
    float stalk = 0.5f + 0.15f * static_cast<float>(i % 3);
    // Leaves run along +z and cylinders along +y, so -50 degrees here and 40 for the stalk give
    // the same direction. Change both together, or the leaf comes off its stalk.
    glm::mat4 at = Place({0.0f, 0.0f, 0.0f}, {0.0f, yaw, 0.0f}) * Place({0.0f, 0.0f, 0.0f}, {-50.0f, 0.0f, 0.0f});
    m.Append(shapes::Cylinder(0.025f, stalk, Shade(leaf, -0.2f), 4),
             Place({0.0f, 0.0f, 0.0f}, {0.0f, yaw, 0.0f}) * Place({}, {40.0f, 0.0f, 0.0f}));
    glm::vec3 tip = glm::vec3(at * glm::vec4(0.0f, 0.0f, stalk, 1.0f));
    // The two pitches add up to 10 degrees, so the leaf dips a little from the stalk's end.
    AddLeaf(m, Place(tip, {-10.0f, yaw, 0.0f}) * Place({}, {20.0f, 0.0f, 0.0f}), 1.1f, 0.75f,
            i % 2 ? leaf : Shade(leaf, 0.1f));
  }
  return m;
}

Mesh TropicalFlower(glm::vec4 petal, glm::vec4 leaf) {
  Mesh m;
  for (int i = 0; i < 4; ++i)
    AddLeaf(m, Place({0.0f, 0.05f, 0.0f}, {-35.0f, 90.0f * static_cast<float>(i) + 20.0f, 0.0f}), 0.7f, 0.25f, leaf);
  m.Append(shapes::Cylinder(0.03f, 0.7f, Shade(leaf, -0.15f), 4));
  for (int i = 0; i < 5; ++i)
    AddLeaf(m, Place({0.0f, 0.72f, 0.0f}, {-20.0f, 72.0f * static_cast<float>(i), 0.0f}), 0.32f, 0.2f,
            i % 2 ? petal : Shade(petal, 0.12f));
  m.Append(shapes::Sphere(0.07f, Rgb(0xFFE066), 2, 5), Place({0.0f, 0.76f, 0.0f}));
  return m;
}

Mesh VineArch(glm::vec4 wood, glm::vec4 vine, glm::vec4 flower) {
  Mesh m;
  constexpr float SPAN = 4.4f, HEIGHT = 3.2f;
  // Two bent trunks meeting overhead along x.
  for (float side : {-1.0f, 1.0f}) {
    // The 6 degree lean carries the trunk's top about 0.33 inwards, which is why the upper beam
    // starts 0.3 inside the foot. Each beam is long enough to pass the centre and cross the other.
    m.Append(Frustum(0.28f, 0.2f, HEIGHT, wood, 6), Place({side * SPAN * 0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, side * 6.0f}));
    m.Append(shapes::Cylinder(0.18f, SPAN * 0.58f, wood, 6),
             Place({side * SPAN * 0.5f - side * 0.3f, HEIGHT - 0.1f, 0.0f}, {0.0f, 0.0f, side * 68.0f}));
  }
  // Vines hanging from the lintel.
  for (int i = 0; i < 7; ++i) {
    float x = -SPAN * 0.4f + SPAN * 0.8f * static_cast<float>(i) / 6.0f;
    // The multiplication shuffles the lengths: 0.8, 2.0, 1.4, then the same again, then 0.8. The
    // longest vine near the side ends about 1.26 above the ground, the lowest point of them all.
    float length = 0.8f + 0.6f * static_cast<float>((i * 5) % 3);
    float top = HEIGHT + 0.35f - 0.25f * std::abs(x);
    m.Append(shapes::Cylinder(0.035f, length, vine, 4), Place({x, top - length, 0.0f}));
    AddLeaf(m, Place({x, top - length * 0.6f, 0.0f}, {-30.0f, 90.0f + 180.0f * static_cast<float>(i % 2), 0.0f}), 0.3f,
            0.18f, Shade(vine, 0.18f));
    if (i % 2 == 0) m.Append(shapes::Sphere(0.1f, flower, 2, 5), Place({x, top - length, 0.0f}));
  }
  m.Append(shapes::Sphere(0.5f, vine, 3, 6), Place({0.0f, HEIGHT + 0.45f, 0.0f}, {}, {2.6f, 0.5f, 0.8f}));
  return m;
}

Mesh Cycad(glm::vec4 trunk, glm::vec4 frond) {
  Mesh m;
  // A squat scaly trunk of stacked rings.
  for (int i = 0; i < 3; ++i) {
    float f = static_cast<float>(i);
    // Rings are 0.42 high but 0.4 apart, so they overlap, and each is 0.02 wider at its foot than
    // the top below it, which leaves a small ledge.
    m.Append(Frustum(0.5f - 0.08f * f, 0.4f - 0.08f * f, 0.42f, i % 2 ? trunk : Shade(trunk, 0.1f), 7),
             Place({0.0f, 0.4f * f, 0.0f}, {0.0f, 25.0f * f, 0.0f}));
  }
  constexpr int FRONDS = 9;
  for (int i = 0; i < FRONDS; ++i) {
    float yaw = 360.0f * static_cast<float>(i) / FRONDS;
    AddFrond(m, {0.0f, 1.2f, 0.0f}, yaw, -40.0f + 8.0f * static_cast<float>(i % 2), 18.0f, 1.6f, 0.42f,
             i % 2 ? frond : Shade(frond, 0.1f));
  }
  m.Append(shapes::Sphere(0.22f, Rgb(0xD9A441), 3, 6), Place({0.0f, 1.3f, 0.0f}, {}, {1.0f, 1.3f, 1.0f}));
  return m;
}

Mesh TreeFern(glm::vec4 trunk, glm::vec4 frond) {
  Mesh m;
  constexpr float HEIGHT = 3.4f;
  m.Append(Frustum(0.3f, 0.2f, HEIGHT, trunk, 6), Place({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -3.0f}));
  // Where the leaning trunk ends: 3.4 times the sine of 3 degrees is about 0.18. A new height or
  // lean needs a new x here, or the crown drifts off the trunk.
  glm::vec3 top{0.18f, HEIGHT, 0.0f};
  constexpr int FRONDS = 8;
  for (int i = 0; i < FRONDS; ++i) {
    float yaw = 360.0f * static_cast<float>(i) / FRONDS + 10.0f;
    AddFrond(m, top, yaw, -25.0f, 24.0f, 2.3f, 0.5f, i % 2 ? frond : Shade(frond, 0.1f), 4);
  }
  // The young fronds curled at the crown.
  m.Append(shapes::Sphere(0.2f, Shade(frond, 0.2f), 3, 5), Place(top + glm::vec3(0.0f, 0.15f, 0.0f)));
  return m;
}

Mesh Volcano(float radius, float height, glm::vec4 rock, glm::vec4 lava) {
  Mesh m;
  const float crater = radius * 0.22f;
  // A stepped cone: three frusta, each a little darker than the one below.
  m.Append(Frustum(radius, radius * 0.62f, height * 0.35f, rock, 11));
  m.Append(Frustum(radius * 0.62f, radius * 0.38f, height * 0.35f, Shade(rock, -0.06f), 10),
           Place({0.0f, height * 0.35f, 0.0f}, {0.0f, 14.0f, 0.0f}));
  m.Append(Frustum(radius * 0.38f, crater, height * 0.3f, Shade(rock, -0.12f), 9),
           Place({0.0f, height * 0.7f, 0.0f}, {0.0f, 30.0f, 0.0f}));
  // The glowing crater and lava runs down the flank facing the island.
  m.Append(shapes::Disc(crater * 0.85f, lava, 9), Place({0.0f, height + 0.05f, 0.0f}));
  m.Append(shapes::Cone(crater * 0.5f, height * 0.05f, Shade(lava, 0.3f), 7), Place({0.0f, height, 0.0f}));
  for (float yaw : {-20.0f, 8.0f, 30.0f}) {
    glm::vec3 start{0.0f, height, -crater * 0.9f};
    glm::vec3 end{0.0f, height * 0.25f, -radius * 0.8f};
    // The two half turns cancel, so the runs stay on the -z side, spread by the yaw alone.
    glm::mat4 turn = Place({}, {0.0f, 180.0f + yaw + 180.0f, 0.0f});
    glm::vec3 a = glm::vec3(turn * glm::vec4(start, 1.0f)), b = glm::vec3(turn * glm::vec4(end, 1.0f));
    glm::vec3 along = b - a;
    float length = glm::length(along);
    // The radius and height must not both be 0, or this divides by a zero length.
    glm::vec3 dir = along / length;
    // A run goes downhill, so dir.y is negative and the pitch positive, which tips the box's +z
    // end down along the slope. The strip's width, thickness and lift are fixed and do not scale
    // with the volcano.
    float pitch = glm::degrees(std::asin(-dir.y));
    float yawDeg = glm::degrees(std::atan2(dir.x, dir.z));
    // A flat strip of lava lying on the flank, a little proud of it.
    glm::mat4 strip = Place(a + (b - a) * 0.5f, {pitch, yawDeg, 0.0f}) * Place({0.0f, 0.35f, 0.0f});
    m.Append(shapes::Box({0.9f, 0.25f, length}, lava), strip);
  }
  return m;
}

Mesh LavaCrack(glm::vec4 glow) {
  Mesh m;
  constexpr glm::vec2 ZIGZAG[] = {{-1.3f, -0.2f}, {-0.5f, 0.25f}, {0.2f, -0.15f}, {0.8f, 0.3f}, {1.4f, 0.0f}};
  for (size_t i = 0; i + 1 < std::size(ZIGZAG); ++i) {
    glm::vec2 a = ZIGZAG[i], b = ZIGZAG[i + 1], mid = (a + b) * 0.5f, d = b - a;
    // The points are x and z, so d.y is the z part. The first piece, with d = (0.8, 0.45), turns
    // about 60.6 degrees from +z.
    float yaw = glm::degrees(std::atan2(d.x, d.y));
    float width = 0.2f - 0.03f * static_cast<float>(i % 2);
    // The extra 0.1 of length makes neighbouring boxes overlap where the crack bends, closing the
    // corners.
    m.Append(shapes::Box({width, 0.06f, glm::length(d) + 0.1f}, i % 2 ? glow : Shade(glow, 0.25f)),
             Place({mid.x, 0.03f, mid.y}, {0.0f, yaw, 0.0f}));
  }
  return m;
}

Mesh SteamVent(glm::vec4 rock, glm::vec4 glow) {
  Mesh m;
  for (int i = 0; i < 6; ++i) {
    float a = TAU * static_cast<float>(i) / 6.0f;
    m.Append(
        shapes::Sphere(0.35f, Shade(rock, (i % 2) ? 0.05f : -0.05f), 2, 5),
        Place({0.55f * std::cos(a), 0.05f, 0.55f * std::sin(a)}, {0.0f, glm::degrees(a), 0.0f}, {1.2f, 0.7f, 1.0f}));
  }
  // The disc's edge, at 0.45, runs beneath the stones centred at 0.55, so they hide its rim.
  m.Append(shapes::Disc(0.45f, glow, 7), Place({0.0f, 0.06f, 0.0f}));
  return m;
}

}  // namespace lumora::biome_props
