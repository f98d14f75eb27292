/*
 * Builds the ground, water and scenery of one hunting biome in a scene. A Land table gives each
 * biome its colours, relief, paths and placement rules, and a Ground turns that table and the
 * biome's site into height and colour functions. The meshes, the water and the placed pieces take
 * their heights from the same functions, so they agree without being told of each other.
 * BuildBiomeLandscape drives it all: ground and water first, then a Layout places the solid pieces
 * with colliders and navigation cuts, then the small decor that must keep off them. Randomness
 * comes from the land's seed, and meshes are shared by name, so a biome loaded again gets the same
 * layout.
 */
#include "content/biome/landscape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/biome/biome_props.h"
#include "content/biome/biome_site.h"
#include "content/models/island.h"
#include "content/models/model_mesh.h"
#include "content/models/props.h"
#include "content/models/world.h"
#include "core/game_names.h"
#include "platform/animation/particle_burst.h"
#include "platform/engine/log.h"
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
namespace bp = biome_props;

constexpr float TAU = 6.28318530717958647692f;
constexpr float PI = TAU * 0.5f;
constexpr float ISLAND_RADIUS = 52.0f;  // the rolling top, before the outline's wobble
// With the extent GroundMesh uses, 68.2 each way, this gives ceil(136.4 / 1.6) = 86 cells a side.
// A smaller step raises the triangle count with its square.
constexpr float GRID = 1.6f;            // the ground's lattice step
constexpr float SHORE_WIDTH = 13.0f;    // from the top's edge out to the deep sea floor
constexpr float SOLID_GAP = 2.2f;       // the narrowest way between two solid footprints
constexpr float START_CLEARANCE = 3.0f;
// Small pieces may come this near the pad's centre, plus 0.6, while solid ones keep
// HELICOPTER_PAD_CLEARANCE plus their own radius.
constexpr float PAD_RADIUS = 3.4f;
// The beds are dug 0.4 deep in Top, so on level ground the water lies 0.2 below its banks. Keep
// this under 0.4 or the water stands above them.
constexpr float WATER_ABOVE_BED = 0.2f;

// What stops the keeper: nothing (walked through), a trunk, the mesh's box, or two posts.
enum class Solid { NONE, TRUNK, BOX, POSTS };

// One kind of scenery. Its place in Land::pieces is its identity: the rules and the start lists
// refer to it by that number, and the name need not be unique.
struct Piece {
  const char* name;
  std::function<Mesh()> build;
  Solid solid = Solid::NONE;
  float trunk = 0.3f;  // a trunk's radius; the posts' half-span for POSTS
};

// count copies of pieces[piece] between rMin and rMax from the island centre.
struct Rule {
  // An index into Land::pieces, used unchecked.
  int piece;
  // A target, not a promise: placing gives up after 200 tries per wanted copy for solids and 20
  // for decor.
  int count;
  // In a decor rule, rMin above ISLAND_RADIUS puts the whole rule on the sea.
  float rMin, rMax;
  float sMin = 0.85f, sMax = 1.2f;
};

// The whole description of a biome. An empty track or stream and a pond of radius 0 switch off
// everything that depends on them, from the ground's shape to the placement tests.
struct Land {
  std::string name;
  uint32_t seed = 1;
  glm::vec4 ground{0.0f}, patch{0.0f}, patch2{0.0f}, trackColour{0.0f}, bank{0.0f}, sand{0.0f}, wetSand{0.0f};
  // Thresholds on Noise, which runs from -1 to 1: the higher the cut, the rarer the patch. patch2
  // is tested later and wins where both apply.
  float patchCut = 0.25f, patch2Cut = 0.45f;
  float relief = 0.35f;  // the top's roll, up and down
  float rim = 1.0f;      // the hills round the play area
  std::vector<glm::vec2> track;
  float trackHalf = 0.9f;
  std::vector<glm::vec2> stream;  // a shallow stream the keeper wades through
  float streamHalf = 1.0f;
  glm::vec3 pond{0.0f};  // x, z, radius; no pond at radius 0
  glm::vec4 water{0.0f};
  PropStyle props;  // for the zoo's own kinds of props used here
  // Reordering these means renumbering solids, decor, nearStart and plantsNearStart, and for the
  // volcano land also the two numbers AddVolcano uses.
  std::vector<Piece> pieces;
  // Rules run in list order and earlier solids take up room, so a rule late in solids is the
  // likeliest to fall short.
  std::vector<Rule> solids, decor;
  // Solid pieces placed first, by the keeper's start (x towards the side away from the pad), so
  // the first view of the biome shows what it is.
  std::vector<std::pair<int, glm::vec2>> nearStart;
  std::vector<std::pair<int, glm::vec2>> plantsNearStart;  // the same for small pieces
  bool floes = false;                                      // decor rules past the shore float on the sea
  bool volcano = false;  // a smoking volcano behind the north shore, and steaming vents
};

// ---- noise -------------------------------------------------------------------------------

float Hash(int x, int y, uint32_t seed) {
  // The casts to unsigned make negative lattice coordinates and the overflowing products wrap in a
  // defined way, so the same inputs hash alike everywhere.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits fit a float exactly, and dividing by 2^24 keeps the result in [0, 1), never 1
  // itself.
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

// Smooth value noise in [-1, 1].
float Noise(glm::vec2 p, uint32_t seed) {
  // floor rather than a cast, so that negative coordinates round down: -0.5 gives cell -1 and
  // fraction 0.5.
  glm::vec2 i = glm::floor(p), f = p - i;
  // The fade curve has zero slope at 0 and 1, so neighbouring cells meet without a crease along
  // the lattice lines.
  f = f * f * (3.0f - 2.0f * f);
  int x = static_cast<int>(i.x), y = static_cast<int>(i.y);
  float a = Hash(x, y, seed), b = Hash(x + 1, y, seed), c = Hash(x, y + 1, seed), d = Hash(x + 1, y + 1, seed);
  return 2.0f * glm::mix(glm::mix(a, b, f.x), glm::mix(c, d, f.x), f.y) - 1.0f;
}

// Distance from p to the nearest point of the polyline. Fewer than two points give 1e9, which
// reads as far away. Neighbouring points must differ, as the squared segment length is a divisor.
float DistanceToLine(const std::vector<glm::vec2>& line, glm::vec2 p) {
  float best = 1e9f;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    glm::vec2 a = line[i], ab = line[i + 1] - a;
    // The clamp keeps the foot of the perpendicular on the segment. For (0,0) to (10,0) and p =
    // (12,3), t is 1.2 before and 1 after, so the distance is taken to the end point: about 3.6.
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    best = std::min(best, glm::length(p - (a + ab * t)));
  }
  return best;
}

// ---- the ground --------------------------------------------------------------------------

float EdgeRadius(const Land& land, float angle) {
  // The seed shifts the waves, so each land has its own outline. The angle is multiplied by whole
  // numbers only, which makes the outline close where atan2 jumps from PI to -PI. The amplitudes
  // add up to 3.1, so the radius stays within 48.9 and 55.1; GroundMesh's margin of 3.2 relies on
  // that.
  float phase = static_cast<float>(land.seed % 97) * 0.37f;
  return ISLAND_RADIUS + 1.6f * std::sin(3.0f * angle + phase) + 1.0f * std::sin(5.0f * angle + 2.0f * phase) +
         0.5f * std::sin(9.0f * angle + 3.0f * phase);
}

// 0 on the spots the game needs flat (the pad, the start, the spawn zones), 1 away from them.
float Flatness(const BiomeSite& site, glm::vec2 p) {
  // 0 up to clear - 1 and 1 from clear + 4. A spawn zone with clearance 5.5 is flat to 4.5 units,
  // which takes in its spawn points 3 units from the centre, and full relief is back at 9.5.
  auto away = [p](glm::vec3 spot, float clear) {
    return glm::smoothstep(clear - 1.0f, clear + 4.0f, glm::length(p - glm::vec2(spot.x, spot.z)));
  };
  // The factors are multiplied, so a single spot is enough to flatten the ground where the blends
  // overlap.
  float f = away(site.helicopterPad, HELICOPTER_PAD_CLEARANCE) * away(site.keeperStart, START_CLEARANCE + 2.0f);
  for (glm::vec3 zone : site.zones) f *= away(zone, SPAWN_ZONE_CLEARANCE);
  return f;
}

// Height and colour of the land at a point, where a vec2 holds world x and z. It keeps references,
// so the Land and the site must outlive it; LandOf and BiomeSiteOf return statics, which do.
struct Ground {
  const Land& land;
  const BiomeSite& site;

  float Edge(glm::vec2 p) const { return EdgeRadius(land, std::atan2(p.y, p.x)); }

  // The rolling top, carried on out past the edge for the shore to start from.
  float Top(glm::vec2 p) const {
    float r = glm::length(p), edge = Edge(p);
    // Flatness damps the noise alone. The rim hills and the dug beds below are added in full, so a
    // stream or pond laid through a spawn zone would still dent it.
    float h = land.relief * Noise(p * 0.085f, land.seed) * Flatness(site, p);
    // u runs from 0 at 10 units inside the edge to 1 at half a unit inside it. The half sine is 0
    // at both ends, so the hills rise and die away before the shore begins; the crest is 5.25
    // units in. The noise varies its height between 0.3 and 1 times rim.
    float u = (r - (edge - 10.0f)) / 9.5f;
    if (u > 0.0f && u < 1.0f) h += land.rim * std::sin(PI * u) * (0.65f + 0.35f * Noise(p * 0.17f, land.seed + 5));
    if (!land.stream.empty())
      h -= 0.4f * (1.0f - glm::smoothstep(land.streamHalf, land.streamHalf + 2.0f, DistanceToLine(land.stream, p)));
    if (land.pond.z > 0.0f) {
      float d = glm::length(p - glm::vec2(land.pond));
      // For a pond of radius 4.2 the bed is at full depth to 2.52 and level with the land from
      // 5.7. Halfway, at 4.11, it is 0.2 deep, just where the water lies, so the waterline falls
      // close to the given radius.
      h -= 0.4f * (1.0f - glm::smoothstep(land.pond.z * 0.6f, land.pond.z + 1.5f, d));
    }
    return GROUND_HEIGHT + h;
  }

  float Height(glm::vec2 p) const {
    // Signed distance past the wobbling outline: negative on the top, positive on the shore.
    float out = glm::length(p) - Edge(p);
    float top = Top(p);
    if (out <= 0.0f) return top;
    // A short bank down to the beach, the beach, then the slope under the sea.
    constexpr glm::vec2 SHORE[] = {{0.0f, 0.0f}, {0.7f, 0.72f}, {4.0f, 0.38f}, {7.0f, -0.8f}, {SHORE_WIDTH, -1.6f}};
    // The first stretch starts from the rolling top instead of the table's 0, so the bank joins
    // the ground without a step whatever its height there.
    float prev = top;
    for (size_t s = 1; s < std::size(SHORE); ++s) {
      if (out <= SHORE[s].x) {
        // Straight interpolation between two rows of the table. At 2.35 past the edge, halfway
        // from 0.7 to 4.0, the height is halfway from 0.72 to 0.38: 0.55. The slope passes y = 0,
        // where the floes lie, about 5 units out.
        float t = (out - SHORE[s - 1].x) / (SHORE[s].x - SHORE[s - 1].x);
        return glm::mix(prev, SHORE[s].y, t);
      }
      prev = SHORE[s].y;
    }
    // The same depth as the last row of SHORE; change both together, or the sea floor gets a step.
    return -1.6f;
  }

  // Colour of one facet from its centre c, height h and distance out past the edge. The tests go
  // from weakest to strongest, each overwriting the last, so the track stays visible where it
  // crosses a bank or a stream bed.
  glm::vec4 Colour(glm::vec2 c, float h, float out) const {
    // The first 0.3 of the bank keeps the land's colour, so the sand does not begin right on the
    // rim.
    if (out > 0.3f) {
      if (h > 0.5f) return land.sand;
      return h > -0.3f ? land.wetSand : Shade(land.wetSand, -0.18f);
    }
    glm::vec4 col = land.ground;
    if (Noise(c * 0.11f, land.seed + 11) > land.patchCut) col = land.patch;
    if (Noise(c * 0.23f + 7.0f, land.seed + 23) > land.patch2Cut) col = land.patch2;
    if (!land.stream.empty() && DistanceToLine(land.stream, c) < land.streamHalf + 2.4f) col = land.bank;
    if (land.pond.z > 0.0f && glm::length(c - glm::vec2(land.pond)) < land.pond.z + 1.8f) col = land.bank;
    if (!land.track.empty() && DistanceToLine(land.track, c) < land.trackHalf) col = land.trackColour;
    // Higher ground is tinted by 0.1 per unit: 0.8 above GROUND_HEIGHT gives 0.08, and a bed 0.4
    // below it gives -0.04. The clamp stops the hills from washing out.
    return Shade(col, std::clamp(0.1f * (h - GROUND_HEIGHT), -0.1f, 0.12f));
  }
};

// The island on a jittered lattice, each cell two flat facets. The facets wholly on the top
// are the walkable ground; the rest is the shore.
Mesh GroundMesh(const Ground& g, bool top) {
  Mesh m;
  // The furthest the outline can reach, rounded up from 55.1 to 55.2, plus the shore.
  const float extent = ISLAND_RADIUS + 3.2f + SHORE_WIDTH;
  const int n = static_cast<int>(std::ceil(2.0f * extent / GRID));
  auto corner = [&](int i, int j) {
    glm::vec2 p{-extent + GRID * static_cast<float>(i), -extent + GRID * static_cast<float>(j)};
    // Each corner moves at most 0.512 along either axis, less than half a step, so neighbours
    // never change places and no cell turns inside out. The shift is hashed from i and j, not
    // drawn from a random stream, so the calls for the top and for the shore get identical corners
    // and their meshes meet without a gap.
    p += GRID * 0.32f * glm::vec2(Hash(i, j, g.land.seed + 3) - 0.5f, Hash(i, j, g.land.seed + 4) - 0.5f) * 2.0f;
    return p;
  };
  // n cells need n + 1 corners a side, stored row by row: 87 x 87 for the present sizes.
  std::vector<glm::vec3> lattice(static_cast<size_t>((n + 1) * (n + 1)));
  std::vector<float> outside(lattice.size());
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      glm::vec2 p = corner(i, j);
      size_t k = static_cast<size_t>(j * (n + 1) + i);
      lattice[k] = {p.x, g.Height(p), p.y};
      outside[k] = glm::length(p) - g.Edge(p);
    }
  auto at = [&](int i, int j) { return static_cast<size_t>(j * (n + 1) + i); };
  auto facet = [&](size_t a, size_t b, size_t c) {
    // One corner past the edge sends the facet to the shore. As both calls make the same test,
    // every facet belongs to one of the two meshes and to no other.
    bool onTop = outside[a] <= 0.0f && outside[b] <= 0.0f && outside[c] <= 0.0f;
    if (onTop != top) return;
    // The smallest of the three distances: a facet is dropped when even its nearest corner is past
    // the slope.
    float deepest = std::min({outside[a], outside[b], outside[c]});
    if (deepest > SHORE_WIDTH) return;  // the sea floor beyond the slope is never seen
    glm::vec3 pa = lattice[a], pb = lattice[b], pc = lattice[c];
    // The centre alone decides the colour, so a facet is a single flat tone and patch borders
    // follow the facets' edges.
    glm::vec3 mid = (pa + pb + pc) / 3.0f;
    glm::vec2 c2{mid.x, mid.z};
    float out = glm::length(c2) - g.Edge(c2);
    glm::vec4 colour = g.Colour(c2, mid.y, out);
    // Up to 0.035 lighter or darker, hashed from the corner numbers so that it is the same on each
    // build.
    colour = Shade(colour, (Hash(static_cast<int>(a), static_cast<int>(c), g.land.seed + 9) - 0.5f) * 0.07f);
    // Turns the facet to face up. The corner order used below gives a downward normal in x-z:
    // edges (1,0,0) and (1,0,1) cross to y = -1, and the swap puts that right.
    if (glm::cross(pb - pa, pc - pa).y < 0.0f) std::swap(pb, pc);
    models::AddTriangle(m, pa, pb, pc, colour);
  };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      // A hash picks which diagonal splits the cell, so the facets do not all lean the same way.
      if (Hash(i, j, g.land.seed + 6) < 0.5f) {
        facet(at(i, j), at(i + 1, j), at(i + 1, j + 1));
        facet(at(i, j), at(i + 1, j + 1), at(i, j + 1));
      } else {
        facet(at(i, j), at(i + 1, j), at(i, j + 1));
        facet(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
      }
    }
  return m;
}

// Water along the stream's line, lying a little above its bed, with lighter ripples.
Mesh StreamMesh(const Ground& g) {
  // Needs a stream with at least one point, as back() is read below; BuildBiomeLandscape checks
  // for an empty one first.
  Mesh m;
  const Land& land = g.land;
  // The same 0.9 as in InWater: placement must know the width that is drawn. On level ground with
  // streamHalf 1 the strip ends at 1.9, where the bed has risen to within about 0.03 of the water.
  const float half = land.streamHalf + 0.9f;
  std::vector<glm::vec2> points;
  for (size_t i = 0; i + 1 < land.stream.size(); ++i) {
    glm::vec2 a = land.stream[i], b = land.stream[i + 1];
    // Pieces of about 1.2 units, so that the water follows the rolling bed; at least one, so that
    // a short segment is not lost. A segment of 36.35 gives 30 steps. Its end point is left out
    // because the next segment starts with it.
    int steps = std::max(1, static_cast<int>(glm::length(b - a) / 1.2f));
    for (int s = 0; s < steps; ++s) points.push_back(glm::mix(a, b, static_cast<float>(s) / static_cast<float>(steps)));
  }
  points.push_back(land.stream.back());
  // The sideways direction at a point comes from its two neighbours, or from one at either end.
  // Both strips that meet at a point use the same direction and so share their corners, and bends
  // have no gaps.
  auto across = [&](size_t i) {
    glm::vec2 d = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
    return glm::normalize(glm::vec2(-d.y, d.x));
  };
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    glm::vec2 a = points[i], b = points[i + 1], na = across(i), nb = across(i + 1);
    // One height for both sides, taken on the centre line: the water lies level across while it
    // follows the bed along its length.
    float ya = g.Top(a) + WATER_ABOVE_BED, yb = g.Top(b) + WATER_ABOVE_BED;
    glm::vec3 al{a.x + na.x * half, ya, a.y + na.y * half}, ar{a.x - na.x * half, ya, a.y - na.y * half};
    glm::vec3 bl{b.x + nb.x * half, yb, b.y + nb.y * half}, br{b.x - nb.x * half, yb, b.y - nb.y * half};
    glm::vec4 water = Shade(land.water, (i % 3 == 0) ? 0.12f : 0.0f);
    glm::vec3 pa = al, pb = br, pc = bl;
    if (glm::cross(pb - pa, pc - pa).y < 0.0f) std::swap(pb, pc);
    models::AddTriangle(m, pa, pb, pc, water);
    pa = al, pb = ar, pc = br;
    if (glm::cross(pb - pa, pc - pa).y < 0.0f) std::swap(pb, pc);
    models::AddTriangle(m, pa, pb, pc, Shade(water, 0.04f));
  }
  return m;
}

// ---- the five lands ----------------------------------------------------------------------

Piece Zoo(PropKind kind, const PropStyle& style, Solid solid, float trunk = 0.3f) {
  // The zoo's own props in the biome's colours; the mesh is shared by name anyway.
  return {PropName(kind), [kind, style] { return *MeshLibrary::Get(PropMesh(kind, style)); }, solid, trunk};
}

// The five land functions fill the same fields. What a rule does can be read here: {0, 12, 6, 40,
// 1, 1.35} asks for twelve of piece 0 between 6 and 40 units from the centre, scaled 1 to 1.35.
Land Savanna() {
  Land l;
  l.name = "Savana";
  l.seed = 11;
  l.ground = Rgb(0xE2C25A);
  l.patch = Rgb(0xD3AE48);
  l.patch2 = Rgb(0xB9B154);
  l.trackColour = Rgb(0xE9CF94);
  l.bank = Rgb(0xA9855A);
  l.sand = Rgb(0xF1DDA2);
  l.wetSand = Rgb(0xDCC085);
  l.water = Rgb(0x4FB7D9);
  l.pond = {15.0f, 10.0f, 4.2f};
  l.track = {{-3.0f, -34.0f}, {-1.0f, -24.0f}, {3.0f, -12.0f}, {-2.0f, 0.0f},
             {2.0f, 14.0f},   {-4.0f, 28.0f},  {0.0f, 44.0f}};
  l.props = {"Savana", Rgb(0x8FA23A), Rgb(0xB5B84A), Rgb(0x6E8A35), Rgb(0x7A5230), Rgb(0xC49A6C), Rgb(0xD8C39A), {}};
  const glm::vec4 clay = Rgb(0xB8683C), stone = Rgb(0xC2A17A);
  l.pieces = {
      Zoo(PropKind::ACACIA_TREE, l.props, Solid::TRUNK),
      {"TermiteMound", [clay] { return bp::TermiteMound(clay); }, Solid::BOX},
      {"Boulder", [stone] { return bp::Boulder(stone, 5); }, Solid::BOX},
      {"DryBush", [] { return bp::DryBush(Rgb(0x6E4A2A), Rgb(0xA8964A)); }},
      {"GrassTuft", [] { return bp::GrassTuft(Rgb(0xC9A13E), Rgb(0xF2D77A)); }},
      {"Boulder", [stone] { return bp::Boulder(Shade(stone, -0.1f), 9); }, Solid::BOX},
  };
  // The first two rules are the same tree in an inner and an outer ring. The outer is denser,
  // about one per 283 square units against one per 409, which closes the view towards the shore.
  l.solids = {{0, 12, 6.0f, 40.0f, 1.0f, 1.35f},
              {0, 10, 40.0f, 50.0f, 1.0f, 1.4f},
              {1, 10, 6.0f, 42.0f, 0.9f, 1.3f},
              {2, 7, 6.0f, 42.0f, 0.8f, 1.3f},
              {5, 6, 30.0f, 50.0f, 1.0f, 1.6f}};
  l.decor = {{3, 70, 4.0f, 50.0f, 0.9f, 1.5f}, {4, 1100, 3.0f, 51.0f, 1.0f, 2.0f}};
  // Offsets from the keeper's start, x counted away from the pad. Here the pad lies to the west,
  // so the first mound is tried at (4.5, -23).
  l.nearStart = {{1, {4.5f, -3.0f}}, {0, {4.5f, 6.0f}}, {2, {-4.0f, 9.0f}}, {5, {9.5f, 4.0f}}};
  l.plantsNearStart = {{3, {-2.5f, 3.5f}}, {3, {3.0f, 15.0f}}, {3, {-3.0f, 18.0f}}};
  return l;
}

Land Forest() {
  Land l;
  l.name = "Forest";
  l.seed = 12;
  l.ground = Rgb(0x5FAE45);
  l.patch = Rgb(0x4E9B3E);
  l.patch2 = Rgb(0x79BE52);
  l.trackColour = Rgb(0xB99466);
  l.bank = Rgb(0x8C8F5A);
  l.sand = Rgb(0xE9D8A6);
  l.wetSand = Rgb(0xC9B98A);
  l.water = Rgb(0x3FA7E0);
  l.relief = 0.4f;
  l.rim = 1.4f;
  // The stream starts and ends at x = -70 and 70, past the outline on both sides, so its bed cuts
  // right through the rim hills.
  l.stream = {{-70.0f, 14.0f}, {-34.0f, 9.0f}, {-16.0f, 9.5f}, {-3.0f, 6.5f},
              {12.0f, 9.0f},   {28.0f, 8.0f},  {46.0f, 13.0f}, {70.0f, 11.0f}};
  // The track has to cross the stream within x -10 to 10 and z -20 to 30, the window StreamSide
  // searches for the place of the bridge. Here it does so near (-1.6, 6.7).
  l.track = {{3.0f, -34.0f}, {2.0f, -24.0f}, {-2.0f, -12.0f}, {2.0f, 0.0f},
             {-2.0f, 9.5f},  {3.0f, 24.0f},  {-2.0f, 40.0f}};
  l.props = {"Forest",      Rgb(0x3C8F3A), Rgb(0x62AD45), Rgb(0x22693D),
             Rgb(0x7A4E2B), Rgb(0x8E949A), Rgb(0xE8DCC4), {Rgb(0xFF5A6E), Rgb(0xFFD93D), Rgb(0xFFFFFF)}};
  const glm::vec4 bark = Rgb(0x7A4E2B), stone = Rgb(0x9AA0A6);
  l.pieces = {
      {"Pine", [bark] { return bp::Pine(Rgb(0x2F7D44), bark, glm::vec4(1.0f), false); }, Solid::TRUNK, 0.35f},
      Zoo(PropKind::ROUND_TREE, l.props, Solid::TRUNK),
      {"FallenLog", [bark] { return bp::FallenLog(bark, Rgb(0xE3C08D), Rgb(0x6DB54C)); }, Solid::BOX},
      {"Boulder", [stone] { return bp::Boulder(stone, 3); }, Solid::BOX},
      {"Mushrooms", [] { return bp::Mushrooms(Rgb(0xE8463C)); }},
      {"Fern", [] { return bp::Fern(Rgb(0x3E9E46), 7, 0.9f); }},
      Zoo(PropKind::FLOWERS, l.props, Solid::NONE),
      {"Pebble", [stone] { return bp::Pebble(stone); }},
      {"GrassTuft", [] { return bp::GrassTuft(Rgb(0x4C9A3A), Rgb(0x86C95A)); }},
  };
  // Pines stand more than twice as thick in the outer ring, about one per 121 square units against
  // one per 273 inside.
  l.solids = {{0, 18, 6.0f, 40.0f, 0.9f, 1.4f},
              {0, 26, 40.0f, 51.0f, 1.1f, 1.6f},
              {1, 6, 6.0f, 44.0f, 0.9f, 1.2f},
              {2, 6, 6.0f, 40.0f, 0.9f, 1.1f},
              {3, 6, 6.0f, 46.0f, 0.7f, 1.2f}};
  l.decor = {{4, 90, 4.0f, 48.0f, 0.9f, 1.5f},
             {5, 180, 4.0f, 50.0f, 0.9f, 1.6f},
             {6, 50, 4.0f, 46.0f, 0.9f, 1.3f},
             {8, 600, 3.0f, 51.0f, 0.9f, 1.6f}};
  l.nearStart = {{2, {4.5f, -3.0f}}, {0, {4.5f, 6.0f}}, {0, {-4.0f, 9.0f}}, {0, {9.5f, 4.0f}}};
  l.plantsNearStart = {
      {4, {-2.0f, 2.5f}}, {5, {2.5f, 3.5f}}, {5, {-3.0f, 12.0f}}, {4, {2.5f, 14.0f}}, {5, {3.0f, 18.5f}}};
  return l;
}

Land Arctic() {
  Land l;
  l.name = "Arctic";
  l.seed = 13;
  l.ground = Rgb(0xF2F7FA);
  l.patch = Rgb(0xDCEAF3);
  l.patch2 = Rgb(0xFFFFFF);
  // Lower than the default 0.25, so the bluish patches cover more of the snow.
  l.patchCut = 0.1f;
  l.trackColour = Rgb(0xC6DCEB);
  l.bank = Rgb(0xC9DFEC);
  l.sand = Rgb(0xD2E4EF);
  l.wetSand = Rgb(0xA9CADF);
  l.rim = 1.6f;
  l.pond = {-13.0f, 12.0f, 4.5f};  // frozen over
  l.water = Rgb(0x8FD3F0);
  l.track = {{-2.0f, -34.0f}, {0.0f, -22.0f}, {4.0f, -10.0f}, {-3.0f, 2.0f}, {1.0f, 18.0f}, {-3.0f, 36.0f}};
  l.trackHalf = 1.0f;
  l.props = {"Arctic", Rgb(0xF4F8FB), Rgb(0xFFFFFF), Rgb(0x2E6E5C), Rgb(0x6B4A33), Rgb(0xA9CBE0), Rgb(0xD9E6EE), {}};
  const glm::vec4 ice = Rgb(0x5DB8E8), snow = Rgb(0xFFFFFF), rock = Rgb(0x7D8C99);
  l.pieces = {
      {"SnowyPine", [snow] { return bp::Pine(Rgb(0x2E6E5C), Rgb(0x6B4A33), snow, true); }, Solid::TRUNK, 0.35f},
      {"IceBlock", [ice] { return bp::IceBlock(ice); }, Solid::BOX},
      {"Boulder",
       [rock, snow] {
         // The cap is part of the piece's own mesh, so rock and snow are drawn, scaled and turned
         // as one object.
         Mesh m = bp::Boulder(rock, 7);
         m.Append(shapes::Sphere(0.8f, snow, 3, 6), Place({0.0f, 0.95f, 0.0f}, {}, {1.2f, 0.35f, 1.0f}));
         return m;
       },
       Solid::BOX},
      {"SnowDrift", [snow] { return bp::SnowDrift(Rgb(0xF7FBFF)); }},
      {"IceFloe", [] { return bp::IceFloe(Rgb(0xF4FBFF), 21); }},
      {"IceFloe", [] { return bp::IceFloe(Rgb(0xE3F4FC), 22); }},
      {"Pebble", [rock] { return bp::Pebble(rock); }},
      {"IceCrack", [] { return bp::LavaCrack(Rgb(0x79C2EA)); }},
  };
  l.solids = {{0, 14, 6.0f, 40.0f, 0.9f, 1.3f},
              {0, 18, 40.0f, 51.0f, 1.0f, 1.5f},
              {1, 14, 6.0f, 46.0f, 1.2f, 1.8f},
              {2, 8, 6.0f, 46.0f, 0.8f, 1.3f}};
  // The floe rules begin at 58, past ISLAND_RADIUS, so Decor lays them at y = 0 without any test
  // against the land. The outline never reaches beyond 55.1, which leaves them at least 2.9 units
  // off its edge.
  l.decor = {{3, 80, 3.0f, 50.0f, 0.7f, 1.2f},
             {6, 90, 3.0f, 50.0f, 0.8f, 1.5f},
             {4, 26, 58.0f, 72.0f, 1.6f, 3.2f},
             {5, 26, 58.0f, 74.0f, 1.2f, 2.6f}};
  l.nearStart = {{1, {4.5f, -3.0f}}, {0, {5.5f, 9.0f}},   {2, {-4.0f, 9.0f}},
                 {1, {-6.5f, 1.0f}}, {0, {-9.0f, 10.0f}}, {0, {9.5f, 4.0f}}};
  l.decor.push_back({7, 50, 3.0f, 48.0f, 0.8f, 1.6f});
  l.plantsNearStart = {{7, {-2.5f, 3.0f}},  {7, {3.0f, 12.0f}}, {3, {-3.5f, 14.0f}},
                       {7, {-1.0f, 19.0f}}, {6, {2.5f, -2.0f}}, {3, {3.5f, 17.0f}}};
  l.floes = true;
  return l;
}

Land Jungle() {
  Land l;
  l.name = "Jungle";
  l.seed = 14;
  l.ground = Rgb(0x3FA03F);
  l.patch = Rgb(0x2F8A3A);
  l.patch2 = Rgb(0x5DB84A);
  l.trackColour = Rgb(0xA8794A);
  // No stream and no pond here, so Colour never paints a bank.
  l.bank = l.ground;
  l.sand = Rgb(0xEAD8A4);
  l.wetSand = Rgb(0xCDB884);
  l.relief = 0.4f;
  l.rim = 1.5f;
  l.track = {{2.0f, -34.0f}, {1.0f, -24.0f}, {-3.0f, -12.0f}, {3.0f, 0.0f},
             {-2.0f, 14.0f}, {3.0f, 30.0f},  {0.0f, 44.0f}};
  l.props = {"Jungle",      Rgb(0x2C9A45), Rgb(0x57C25B), Rgb(0x1F6E3A),
             Rgb(0x6B4226), Rgb(0x7D8B79), Rgb(0xC9A877), {Rgb(0xFF4F7B), Rgb(0xFFB627), Rgb(0xC86BFF)}};
  const glm::vec4 trunk = Rgb(0x6B4226), vine = Rgb(0x2E8B3A);
  l.pieces = {
      {"JungleTree", [trunk, vine] { return bp::JungleTree(Rgb(0x23913F), trunk, vine); }, Solid::TRUNK, 0.55f},
      Zoo(PropKind::PALM_TREE, l.props, Solid::TRUNK),
      {"VineArch", [trunk, vine] { return bp::VineArch(trunk, vine, Rgb(0xFF4F7B)); }, Solid::POSTS, 2.2f},
      {"Fern", [] { return bp::Fern(Rgb(0x2FA34A), 8, 1.1f); }},
      {"BigLeaves", [] { return bp::BigLeaves(Rgb(0x2E9E4E)); }},
      {"TropicalFlower", [] { return bp::TropicalFlower(Rgb(0xFF4F7B), Rgb(0x2F9A45)); }},
      {"TropicalFlower", [] { return bp::TropicalFlower(Rgb(0xFFB627), Rgb(0x2F9A45)); }},
      Zoo(PropKind::BUSH, l.props, Solid::NONE),
      {"Boulder", [] { return bp::Boulder(Rgb(0x7D8B79), 4); }, Solid::BOX},
  };
  // The palms' outer ring asks for up to 54 units, where the outline may already have turned
  // inward; Solids rejects such draws, so the trees follow the shore's bays.
  l.solids = {{0, 16, 6.0f, 40.0f, 0.9f, 1.3f},  {0, 30, 40.0f, 51.0f, 1.0f, 1.5f}, {1, 14, 6.0f, 42.0f, 0.9f, 1.3f},
              {1, 14, 44.0f, 54.0f, 1.0f, 1.3f}, {2, 4, 8.0f, 36.0f, 1.0f, 1.0f},   {8, 5, 6.0f, 44.0f, 0.8f, 1.2f}};
  l.decor = {{3, 260, 3.0f, 51.0f, 0.9f, 1.6f},
             {4, 200, 3.0f, 51.0f, 0.9f, 1.7f},
             {5, 30, 3.0f, 50.0f, 0.9f, 1.4f},
             {6, 30, 3.0f, 50.0f, 0.9f, 1.4f},
             {7, 60, 4.0f, 51.0f, 0.9f, 1.4f}};
  l.nearStart = {{1, {4.5f, -3.0f}}, {0, {4.5f, 6.0f}}, {2, {-3.5f, 10.0f}}, {1, {6.5f, 13.0f}}, {0, {9.5f, 4.0f}}};
  l.plantsNearStart = {{5, {2.5f, 2.5f}}, {6, {-3.0f, 6.0f}}, {5, {1.5f, 16.0f}}};
  return l;
}

Land Jurassic() {
  Land l;
  l.name = "Jurassic";
  l.seed = 15;
  l.ground = Rgb(0x5A4E4A);
  l.patch = Rgb(0x6E4A3E);   // reddish scoria
  l.patch2 = Rgb(0x6F8A3A);  // moss
  // Well above the default 0.45, which keeps the moss to a few scattered spots.
  l.patch2Cut = 0.62f;
  l.trackColour = Rgb(0x8A6E58);
  l.bank = l.ground;
  l.sand = Rgb(0x6E625C);
  l.wetSand = Rgb(0x4F4643);
  l.rim = 1.6f;
  l.props = {"Jurassic", Rgb(0x6E8F2F), Rgb(0x93AC3E), Rgb(0x3F6B2A), Rgb(0x5C4030), Rgb(0x3E3838), Rgb(0xB89A74), {}};
  const glm::vec4 rock = Rgb(0x3E3838), frond = Rgb(0x5E9A2E);
  // AddVolcano takes the vent and the crack as pieces 5 and 6, so they must keep those places. The
  // vent appears in no rule: it stands only where AddVolcano puts it.
  l.pieces = {
      {"Cycad", [frond] { return bp::Cycad(Rgb(0x7A5A3A), frond); }, Solid::TRUNK, 0.5f},
      {"TreeFern", [] { return bp::TreeFern(Rgb(0x5C4030), Rgb(0x4E9A36)); }, Solid::TRUNK, 0.3f},
      {"Boulder", [rock] { return bp::Boulder(rock, 8); }, Solid::BOX},
      {"Fern", [] { return bp::Fern(Rgb(0x6FA83A), 7, 1.0f); }},
      {"Pebble", [] { return bp::Pebble(Rgb(0x2E2A2A)); }},
      {"SteamVent", [rock] { return bp::SteamVent(rock, Rgb(0xFF7A2E)); }},
      {"LavaCrack", [] { return bp::LavaCrack(Rgb(0xFF6A1F)); }},
  };
  l.solids = {{0, 14, 6.0f, 42.0f, 0.9f, 1.3f},
              {1, 14, 6.0f, 42.0f, 0.9f, 1.3f},
              {1, 20, 42.0f, 51.0f, 1.0f, 1.5f},
              {0, 10, 42.0f, 51.0f, 1.0f, 1.4f},
              {2, 10, 6.0f, 46.0f, 0.9f, 1.6f}};
  l.decor = {{3, 160, 3.0f, 51.0f, 0.9f, 1.6f}, {4, 120, 3.0f, 51.0f, 0.7f, 1.3f}, {6, 45, 3.0f, 48.0f, 0.8f, 1.6f}};
  l.nearStart = {{0, {4.5f, -3.0f}}, {1, {4.5f, 6.0f}}, {1, {-2.0f, 10.0f}}, {1, {9.5f, 4.0f}}, {0, {-1.0f, 15.5f}}};
  l.plantsNearStart = {{3, {2.5f, 2.5f}}, {3, {-3.0f, 5.0f}}, {3, {3.0f, 17.0f}}};
  l.volcano = true;
  return l;
}

// The lands must be in the order of the SceneType values from SAVANA on, and in the order of SITES
// in BiomeSiteOf, or a biome gets another's site. They are built once, on the first call, and the
// reference stays valid for the rest of the run. A type out of range gets the savanna, as it does
// there.
const Land& LandOf(SceneType biome) {
  static const std::array<Land, 5> LANDS = {Savanna(), Forest(), Arctic(), Jungle(), Jurassic()};
  int index = static_cast<int>(biome) - static_cast<int>(SceneType::SAVANA);
  if (index < 0 || index >= static_cast<int>(LANDS.size())) index = 0;
  return LANDS[static_cast<size_t>(index)];
}

// ---- scenery -----------------------------------------------------------------------------

MeshHandle PieceMesh(const Land& land, const Piece& piece, size_t index) {
  // The index keeps pieces of the same name apart: the savanna's two boulders become
  // "Biome/Savana/2Boulder" and "Biome/Savana/5Boulder". Without it the second would share the
  // first one's mesh.
  return models::SharedMesh("Biome/" + land.name + "/" + std::to_string(index) + piece.name, piece.build);
}

// The footprint's radius as spacing sees it: a trunk's, or the box's half diagonal.
float FootRadius(const Piece& piece, const Mesh& mesh, float scale) {
  switch (piece.solid) {
    case Solid::TRUNK: return piece.trunk * scale;
    // The 0.9 matches the narrowed box in AddCollider. Half extents of 1 and 0.75 give 0.9 * 1.25
    // = 1.125, and 1.35 at scale 1.2. A circle round the box holds for any yaw.
    case Solid::BOX: return 0.9f * glm::length(glm::vec2(mesh.bounds.extents.x, mesh.bounds.extents.z)) * scale;
    // Covers the whole arch, opening included, so that no other solid blocks the way through.
    case Solid::POSTS: return (piece.trunk + 0.4f) * scale;
    case Solid::NONE: return 0.0f;
  }
  return 0.0f;
}

// A solid's cut in the walkable mesh reaches a unit below its base, so that on rolling ground
// the ground falling away beside it is cut too.
constexpr float MIN_TRUNK_CUT = 0.9f;

// Lowers the bottom by one unit and leaves the top alone: centre 1 and height 2, from 0 to 2,
// become centre 0.5 and height 3, from -1 to 2.
void AddObstacle(GameObject* object, glm::vec3 center, glm::vec3 size) {
  constexpr float BELOW = 1.0f;
  object->AddComponent<NavMeshObstacleBox>(center - glm::vec3(0.0f, BELOW * 0.5f, 0.0f),
                                           size + glm::vec3(0.0f, BELOW, 0.0f));
}

// Gives a placed piece what its kind needs to stop the keeper and to cut the walkable mesh. The
// sizes are those at scale 1, unlike in FootRadius, which multiplies the scale in.
void AddCollider(GameObject* object, const Piece& piece, const Mesh& mesh) {
  switch (piece.solid) {
    case Solid::TRUNK: {
      auto* trunk = object->AddComponent<CapsuleCollider>();
      trunk->isStatic = true;
      trunk->radius = piece.trunk;
      trunk->height = 2.0f;
      trunk->center = {0.0f, 1.0f, 0.0f};
      // A thin trunk still cuts a hole the mesh's simplified outline keeps.
      const float cut = std::max(piece.trunk * 2.0f, MIN_TRUNK_CUT);
      AddObstacle(object, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(cut, 2.0f, cut));
      break;
    }
    case Solid::BOX: {
      auto* box = object->AddComponent<BoxCollider>();
      box->isStatic = true;
      box->center = mesh.bounds.center;
      // A tenth narrower than the mesh across, at full height, so the keeper can brush past
      // corners that stick out.
      box->size = mesh.bounds.size() * glm::vec3(0.9f, 1.0f, 0.9f);
      AddObstacle(object, box->center, box->size);
      break;
    }
    case Solid::POSTS:
      // Each post is a child object, so it turns with the arch and has a collider of its own. For
      // a half-span of 2.2 the way between them is 4.4 - 0.7 = 3.7 wide at scale 1.
      for (float side : {-1.0f, 1.0f}) {
        GameObject* post = object->scene()->Create("Post", object);
        post->transform.localPosition = {side * piece.trunk, 0.0f, 0.0f};
        auto* trunk = post->AddComponent<CapsuleCollider>();
        trunk->isStatic = true;
        trunk->radius = 0.35f;
        trunk->height = 2.0f;
        trunk->center = {0.0f, 1.0f, 0.0f};
        AddObstacle(post, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.7f, 2.0f, 0.7f));
      }
      break;
    case Solid::NONE: break;
  }
}

// The footprint of a solid already standing, in world x and z, with the scale included in its
// radius.
struct Placed {
  glm::vec2 at;
  float radius;
};

// The small pieces merged into one mesh for each square of the island, so the keeper's view
// draws only the few squares it sees.
class Chunks {
 public:
  // Five squares of 32 units cover -80 to 80 on each axis, which takes in the furthest floes at
  // 74.
  static constexpr int SIDE = 5;
  static constexpr float SIZE = 32.0f;

  Chunks() : meshes_(SIDE * SIDE) {}

  void Add(const Mesh& piece, const glm::mat4& at) {
    // The foot's position picks the square, and the piece goes there whole even if it overhangs
    // the border.
    glm::vec3 p = glm::vec3(at[3]);
    // The middle square is centred on the island: v = 0 gives floor(2.5) = 2, v = 16 gives 3 and v
    // = -70 gives 0. The clamp puts anything further out into the border squares.
    auto cell = [](float v) { return std::clamp(static_cast<int>(std::floor(v / SIZE + SIDE * 0.5f)), 0, SIDE - 1); };
    Mesh& into = meshes_[static_cast<size_t>(cell(p.z) * SIDE + cell(p.x))];
    // Grown by doubling: Append alone would move the whole mesh on every copy.
    if (into.vertices.capacity() < into.vertices.size() + piece.vertices.size()) {
      into.vertices.reserve(std::max(into.vertices.capacity() * 2, into.vertices.size() + piece.vertices.size()));
      into.indices.reserve(std::max(into.indices.capacity() * 2, into.indices.size() + piece.indices.size()));
    }
    into.Append(piece, at);
  }

  std::vector<Mesh>& meshes() { return meshes_; }

 private:
  std::vector<Mesh> meshes_;
};

// Places the scenery of one land. Solids must run before Decor: Decor reads the footprints it
// records, and both draw from one random stream, so the order decides what each of them gets.
class Layout {
 public:
  Layout(const Ground& ground) : g_(ground), random_(ground.land.seed * 131u + 7u) {}

  // Whether a footprint of that radius at p keeps clear of the pad, the start, the zones, the
  // track, the water and the solids placed so far.
  bool Clear(glm::vec2 p, float radius, bool solid) const {
    const BiomeSite& site = g_.site;
    auto far = [p](glm::vec3 spot, float clear) { return glm::length(p - glm::vec2(spot.x, spot.z)) >= clear; };
    // Small pieces pass radius 0 and need 4 units from the pad's centre; solids need 6 plus their
    // radius.
    if (!far(site.helicopterPad, (solid ? HELICOPTER_PAD_CLEARANCE : PAD_RADIUS + 0.6f) + radius)) return false;
    // Small pieces are done here: they may grow on the track and in the spawn zones, since nothing
    // collides with them.
    if (!solid) return !InWater(p, 0.4f) && far(site.keeperStart, 1.6f);
    if (!far(site.keeperStart, START_CLEARANCE + radius)) return false;
    for (glm::vec3 zone : site.zones)
      if (!far(zone, SPAWN_ZONE_CLEARANCE + radius)) return false;
    const Land& land = g_.land;
    // A trunk of 0.3 by a track of half-width 0.9 has to stand 1.6 from its middle, which leaves
    // 0.4 free beside the path.
    if (!land.track.empty() && DistanceToLine(land.track, p) < land.trackHalf + radius + 0.4f) return false;
    if (InWater(p, radius + 1.5f)) return false;
    // Measured between the footprints' rims: two trunks of radius 0.3 need 2.8 between their
    // centres. That keeps a passage open between any two solids.
    for (const Placed& other : solids_)
      if (glm::length(p - other.at) < radius + other.radius + SOLID_GAP) return false;
    return true;
  }

  bool InWater(glm::vec2 p, float margin) const {
    const Land& land = g_.land;
    // The stream's 0.9 is the extra width StreamMesh draws on each side.
    if (!land.stream.empty() && DistanceToLine(land.stream, p) < land.streamHalf + 0.9f + margin) return true;
    return land.pond.z > 0.0f && glm::length(p - glm::vec2(land.pond)) < land.pond.z + margin;
  }

  void Solids(Scene& scene, GameObject* parent) {
    const Land& land = g_.land;
    const BiomeSite& site = g_.site;
    // Mirrors the offsets when the pad is on the east side. In the forest the pad is at x = 2 and
    // the keeper at -1, so away is -1 and an offset of 4.5 leads to x = -5.5. Decor must use the
    // same rule.
    const float away = site.helicopterPad.x < site.keeperStart.x ? 1.0f : -1.0f;
    for (auto [index, offset] : land.nearStart) {
      const Piece& piece = land.pieces[static_cast<size_t>(index)];
      MeshHandle handle = PieceMesh(land, piece, static_cast<size_t>(index));
      glm::vec2 p = glm::vec2(site.keeperStart.x, site.keeperStart.z) + glm::vec2(away * offset.x, offset.y);
      // Drawn before the search for a spot, so a piece that finds no room uses up as many random
      // numbers as one that does and the later pieces stay where they were.
      float scale = random_.Range(1.0f, 1.2f), yaw = random_.Range(0.0f, 360.0f);
      // A piece in the way of the pad or a spawn zone moves to the nearest clear spot round it,
      // rather than drop out of the first view.
      const float foot = FootRadius(piece, *MeshLibrary::Get(handle), scale);
      // The wanted spot is tried once, then eight directions on rings 1.5, 3, 4.5 and 6 units out.
      // The first clear one is taken, so a nearer ring wins over a further one.
      std::optional<glm::vec2> spot;
      for (float r = 0.0f; r <= 6.0f && !spot; r += 1.5f)
        for (int k = 0; k < 8 && !spot; ++k) {
          float a = glm::radians(45.0f * static_cast<float>(k));
          glm::vec2 q = p + r * glm::vec2(std::cos(a), std::sin(a));
          if (Clear(q, foot, true)) spot = q;
          if (r == 0.0f) break;
        }
      if (spot)
        Add(scene, parent, piece, handle, *spot, scale, yaw);
      else
        Log("scenery: no room for the {} at ({}, {}) by the start", piece.name, p.x, p.y);
    }
    for (const Rule& rule : land.solids) {
      const Piece& piece = land.pieces[static_cast<size_t>(rule.piece)];
      MeshHandle handle = PieceMesh(land, piece, static_cast<size_t>(rule.piece));
      const Mesh& mesh = *MeshLibrary::Get(handle);
      int made = 0;
      // The limit ends the loop on a land too full for the rule; what is missing is then logged,
      // not treated as an error.
      for (int attempt = 0; attempt < rule.count * 200 && made < rule.count; ++attempt) {
        glm::vec2 p;
        float scale, yaw;
        if (!Draw(rule, p, scale, yaw)) continue;
        float radius = FootRadius(piece, mesh, scale);
        // The whole footprint stays a unit inside the edge, clear of the bank where the ground
        // drops away.
        if (glm::length(p) > g_.Edge(p) - radius - 1.0f || !Clear(p, radius, true)) continue;
        Add(scene, parent, piece, handle, p, scale, yaw);
        ++made;
      }
      if (made < rule.count) Log("scenery: placed {} of {} {}", made, rule.count, piece.name);
    }
  }

  // The small plants and stones, and the floes on the sea, merged into one mesh.
  Chunks Decor() {
    Chunks m;
    const Land& land = g_.land;
    const BiomeSite& site = g_.site;
    const float away = site.helicopterPad.x < site.keeperStart.x ? 1.0f : -1.0f;
    for (auto [index, offset] : land.plantsNearStart) {
      const Mesh& mesh =
          *MeshLibrary::Get(PieceMesh(land, land.pieces[static_cast<size_t>(index)], static_cast<size_t>(index)));
      glm::vec2 p = glm::vec2(site.keeperStart.x, site.keeperStart.z) + glm::vec2(away * offset.x, offset.y);
      // Unlike the solids by the start, a plant in the way is left out, not moved.
      if (!Clear(p, 0.0f, false)) continue;
      // Sunk by 0.03 so that no gap shows under it on sloping ground.
      m.Add(mesh, Place({p.x, g_.Top(p) - 0.03f, p.y}, {0.0f, random_.Range(0.0f, 360.0f), 0.0f},
                        glm::vec3(random_.Range(1.1f, 1.4f))));
    }
    for (const Rule& rule : land.decor) {
      const Piece& piece = land.pieces[static_cast<size_t>(rule.piece)];
      const Mesh& mesh = *MeshLibrary::Get(PieceMesh(land, piece, static_cast<size_t>(rule.piece)));
      int made = 0;
      for (int attempt = 0; attempt < rule.count * 20 && made < rule.count; ++attempt) {
        glm::vec2 p;
        float scale, yaw;
        if (!Draw(rule, p, scale, yaw)) continue;
        // Decided by the rule, not the drawn point, so one rule cannot serve both land and sea.
        bool sea = rule.rMin > ISLAND_RADIUS;
        float y;
        if (sea) {
          y = 0.0f;
        } else {
          if (glm::length(p) > g_.Edge(p) - 0.5f || !Clear(p, 0.0f, false)) continue;
          bool onSolid = false;
          // Keeps plants from growing out of a trunk or a rock. The footprints come from Solids;
          // had it not run, nothing would be skipped here.
          for (const Placed& s : solids_) onSolid = onSolid || glm::length(p - s.at) < s.radius + 0.3f;
          if (onSolid) continue;
          y = g_.Top(p) - 0.03f;
        }
        m.Add(mesh, Place({p.x, y, p.y}, {0.0f, yaw, 0.0f}, glm::vec3(scale)));
        ++made;
      }
    }
    if (!land.stream.empty()) StreamSide(m);
    return m;
  }

 private:
  void Add(Scene& scene, GameObject* parent, const Piece& piece, MeshHandle handle, glm::vec2 p, float scale,
           float yaw) {
    const Mesh& mesh = *MeshLibrary::Get(handle);
    GameObject* object = scene.Create(piece.name, parent);
    // Sunk a little deeper than the plants, as a solid's wider foot spans more of the slope.
    object->transform.localPosition = {p.x, g_.Top(p) - 0.05f, p.y};
    object->transform.localRotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    object->transform.localScale = glm::vec3(scale);
    models::AddRenderer(object, handle, true);
    AddCollider(object, piece, mesh);
    // Every solid passes through here, so Clear sees all the earlier ones.
    solids_.push_back({p, FootRadius(piece, mesh, scale)});
  }

  bool Draw(const Rule& rule, glm::vec2& p, float& scale, float& yaw) {
    float angle = random_.Range(0.0f, TAU);
    // Drawing the square of the radius spreads the pieces evenly by area. Between 6 and 40 the
    // middle draw is sqrt(818) = 28.6; drawing the radius itself would give 23 and crowd the
    // centre.
    float r = std::sqrt(random_.Range(rule.rMin * rule.rMin, rule.rMax * rule.rMax));
    p = {r * std::cos(angle), r * std::sin(angle)};
    scale = random_.Range(rule.sMin, rule.sMax);
    yaw = random_.Range(0.0f, 360.0f);
    return true;
  }

  // Stones along both banks and a log bridge where the track crosses the stream.
  void StreamSide(Chunks& m) {
    const Land& land = g_.land;
    const Mesh pebble = bp::Pebble(Rgb(0x9AA0A6));
    for (size_t i = 0; i + 1 < land.stream.size(); ++i) {
      glm::vec2 a = land.stream[i], b = land.stream[i + 1];
      glm::vec2 d = glm::normalize(b - a), across{-d.y, d.x};
      // One stone for about every 1.7 units; a segment shorter than that gets none. The random
      // part below shifts each stone within its own slot, so they are uneven but never bunch up.
      int steps = static_cast<int>(glm::length(b - a) / 1.7f);
      for (int s = 0; s < steps; ++s) {
        glm::vec2 c = glm::mix(a, b, (static_cast<float>(s) + random_.Value()) / static_cast<float>(steps));
        float side = random_.Value() < 0.5f ? -1.0f : 1.0f;
        // With streamHalf 1 the stones lie 1.5 to 2.4 from the middle, on both sides of the
        // waterline, which is near 2.
        glm::vec2 p = c + across * side * (land.streamHalf + random_.Range(0.5f, 1.4f));
        glm::vec2 pad{g_.site.helicopterPad.x, g_.site.helicopterPad.z};
        if (glm::length(p) > g_.Edge(p) - 0.5f || glm::length(p - pad) < PAD_RADIUS + 0.6f) continue;
        m.Add(pebble, Place({p.x, g_.Top(p) + 0.05f, p.y}, {0.0f, random_.Range(0.0f, 360.0f), 0.0f},
                            glm::vec3(random_.Range(0.7f, 1.5f))));
      }
    }
    if (land.track.empty()) return;
    // Where the track meets the water: two logs side by side across it.
    glm::vec2 best{0.0f};
    // A search on a quarter-unit grid for the point within 0.3 of the track that is nearest to the
    // stream. It does not need an exact crossing, but the place must be inside the window.
    float bestDistance = 1e9f;
    for (float z = -20.0f; z < 30.0f; z += 0.25f)
      for (float x = -10.0f; x < 10.0f; x += 0.25f) {
        glm::vec2 p{x, z};
        if (DistanceToLine(land.track, p) > 0.3f) continue;
        float d = DistanceToLine(land.stream, p);
        if (d < bestDistance) bestDistance = d, best = p;
      }
    const Mesh log = bp::FallenLog(Rgb(0x8A5A32), Rgb(0xE3C08D), Rgb(0x6DB54C));
    // The base ends up 0.05 below the bed, so the logs lie in the water.
    float y = g_.Top(best) + WATER_ABOVE_BED - 0.25f;
    // Two logs 0.84 apart, flattened and stretched. They are merged with the decor and so have no
    // collider.
    for (float dx : {-0.42f, 0.42f})
      m.Add(log, Place({best.x + dx, y, best.y}, {0.0f, 90.0f, 0.0f}, {1.45f, 0.55f, 0.55f}));
  }

  // A reference: the Ground must live as long as the Layout.
  const Ground& g_;
  models::LayoutRandom random_;
  std::vector<Placed> solids_;
};

// A slow column of grey puffs rising from a crater or a vent.
void AddSmoke(Scene& scene, GameObject* parent, glm::vec3 at, float size, float rise, float every) {
  // The position is local to parent: the crater's smoke is given in the volcano's frame, the
  // vents' in the world's, as their parent stays at the origin.
  GameObject* smoke = scene.Create("Smoke", parent);
  smoke->transform.localPosition = at;
  auto* burst = smoke->AddComponent<ParticleBurst>();
  burst->count = 2;
  burst->lifetime = 4.0f;
  burst->lifetimeJitter = 0.3f;
  burst->speed = rise;
  burst->speedJitter = 0.3f;
  burst->spreadAngle = 18.0f;
  burst->gravity = -0.15f * rise;  // smoke keeps rising, a little faster as it goes
  burst->drag = 0.1f;
  burst->startSize = size;
  burst->endSize = size * 2.4f;
  burst->startColor = Rgb(0x8E8A88);
  burst->endColor = glm::vec4(glm::vec3(Rgb(0xD8D4D0)), 0.0f);
  // The interval is much shorter than the lifetime, so bursts overlap into a column. At 0.9
  // seconds and 4 seconds of life, some nine puffs are in the air at once.
  burst->repeatInterval = every;
}

void AddVolcano(Scene& scene, GameObject* world, const Ground& g) {
  const Land& land = g.land;
  // Behind the north shore, standing in the sea.
  constexpr glm::vec3 AT{-14.0f, -0.5f, 70.0f};
  // Its centre is 71.4 from the island's, so the foot comes to within 51.4, about where the shore
  // begins. It gets no collider.
  constexpr float RADIUS = 20.0f, HEIGHT = 24.0f;
  GameObject* volcano = scene.Create("Volcano", world);
  volcano->transform.localPosition = AT;
  models::AddRenderer(volcano,
                      models::SharedMesh("Biome/" + land.name + "/Volcano",
                                         [] { return bp::Volcano(RADIUS, HEIGHT, Rgb(0x4A3C38), Rgb(0xFF6A1F)); }),
                      true);
  AddSmoke(scene, volcano, {0.0f, HEIGHT + 0.5f, 0.0f}, 3.0f, 2.6f, 0.9f);
  // Vents about the play area breathe a little smoke of their own.
  const Mesh& vent = *MeshLibrary::Get(PieceMesh(land, land.pieces[5], 5));
  GameObject* vents = scene.Create("SteamVents", world);
  // Vents and cracks share one mesh in world coordinates, which holds because the SteamVents
  // object is never moved.
  Mesh merged;
  // Fixed spots, tested neither against the solids nor the zones; check them by hand when the site
  // or the rules change.
  constexpr glm::vec2 SPOTS[] = {{3.5f, -11.5f}, {-5.0f, -6.0f}, {12.0f, 5.0f}, {-15.0f, 9.0f}, {4.0f, 20.0f}};
  for (glm::vec2 p : SPOTS) {
    glm::vec3 at{p.x, g.Top(p) - 0.03f, p.y};
    merged.Append(vent, Place(at));
    AddSmoke(scene, vents, at + glm::vec3(0.0f, 0.2f, 0.0f), 0.45f, 0.9f, 0.8f);
  }
  // Glowing cracks by the vents and about the keeper's first steps.
  const Mesh& crack = *MeshLibrary::Get(PieceMesh(land, land.pieces[6], 6));
  // x, z and the yaw in degrees.
  constexpr glm::vec3 CRACKS[] = {{2.5f, -16.5f, 30.0f},  {-4.5f, -10.0f, -20.0f}, {5.0f, -6.0f, 70.0f},
                                  {-3.0f, -24.5f, 10.0f}, {5.5f, -10.5f, -40.0f},  {13.5f, 7.0f, 15.0f},
                                  {-13.0f, 10.5f, 50.0f}};
  for (glm::vec3 c : CRACKS)
    merged.Append(crack, Place({c.x, g.Top({c.x, c.y}), c.y}, {0.0f, c.z, 0.0f}, glm::vec3(1.3f)));
  models::AddRenderer(vents, models::SharedMesh("Biome/" + land.name + "/Vents", [&] { return merged; }), false);
}

// Ground the keeper stands on: a collider on the "Walkable" layer and a floor of the walkable
// mesh. The floor reads its renderer's mesh; the island draws it, so that renderer stays off.
void MakeWalkable(GameObject* ground, MeshHandle mesh) {
  ground->layer = Layer::Walkable;
  if (const Mesh* m = MeshLibrary::Get(mesh)) ground->AddComponent<MeshCollider>()->SetMesh(*m);
  // Asks for the collider again, because without a mesh none was added.
  if (auto* collider = ground->GetComponent<MeshCollider>()) collider->isStatic = true;
  models::AddRenderer(ground, mesh, false)->SetEnabled(false);
  ground->AddComponent<NavMeshSource>(NavArea::Walkable);
}

}  // namespace

// The smooth height function, shore included. The drawn ground is flat between its lattice
// corners, so it can differ a little from this within a facet.
float BiomeGroundHeight(SceneType biome, glm::vec2 xz) { return Ground{LandOf(biome), BiomeSiteOf(biome)}.Height(xz); }

void BuildBiomeLandscape(Scene& scene, GameObject* world, SceneType biome) {
  const Land& land = LandOf(biome);
  const BiomeSite& site = BiomeSiteOf(biome);
  const Ground ground{land, site};
  // Added first, to the object that all ground and obstacles hang under. The walkable mesh is not
  // built here; that has to wait until this function has added everything.
  world->AddComponent<NavMeshSurface>();

  GameObject* island = scene.Create("Island", world);
  // Needed before the island's mesh, which starts as a copy of it. Kept apart because the keeper
  // and the animals may walk on the top but not on the shore.
  MeshHandle top = models::SharedMesh("BiomeGround/" + land.name, [&] { return GroundMesh(ground, true); });
  models::AddRenderer(island,
                      models::SharedMesh("BiomeIsland/" + land.name,
                                         [&] {
                                           Mesh whole = *MeshLibrary::Get(top);
                                           whole.Append(GroundMesh(ground, false));
                                           return whole;
                                         }),
                      false);
  MakeWalkable(scene.Create("WalkableGround", island), top);
  if (!land.stream.empty()) {
    GameObject* stream = scene.Create("Stream", world);
    models::AddRenderer(stream, models::SharedMesh("BiomeStream/" + land.name, [&] { return StreamMesh(ground); }),
                        false);
  }
  if (land.pond.z > 0.0f) {
    // Deep enough to stop the keeper and the animals: they go round.
    GameObject* pond = scene.Create("Waterhole", world);
    glm::vec2 c{land.pond};
    // The height at the centre, where the bed is at its full depth, so the level disc lies 0.2
    // above the deepest ground.
    pond->transform.localPosition = {c.x, ground.Top(c) + WATER_ABOVE_BED, c.y};
    models::AddRenderer(
        pond,
        models::SharedMesh(
            "BiomePond/" + land.name,
            [&] {
              // Reaches 0.9 past the pond's radius. In the savanna that is 5.1, where the bed is
              // under 0.04 deep and the water 0.2 down, so the disc's straight edges are hidden in
              // the bank.
              Mesh m = shapes::Disc(land.pond.z + 0.9f, land.water, 14);
              // Raised by 0.01, so the two discs do not flicker in the same plane.
              m.Append(shapes::Disc(land.pond.z * 0.55f, Shade(land.water, 0.15f), 10), Place({0.6f, 0.01f, -0.4f}));
              return m;
            }),
        false);
    auto* box = pond->AddComponent<BoxCollider>();
    box->isStatic = true;
    box->center = {0.0f, 0.4f, 0.0f};
    // A square of 1.5 times the radius: for 4.2 its sides stand 3.15 from the middle and its
    // corners 4.45, so the keeper can wet his feet at the rim but not cross.
    box->size = glm::vec3(land.pond.z * 1.5f, 1.2f, land.pond.z * 1.5f);
    pond->AddComponent<NavMeshObstacleBox>(box->center, box->size);
  }

  // The flat, cleared ground the helicopter lands on; the helicopter brings its own pad.
  GameObject* pad = scene.Create("HelicopterPad", world);
  pad->transform.localPosition = site.helicopterPad;
  pad->transform.localRotation = glm::angleAxis(glm::radians(site.helicopterYaw), glm::vec3(0.0f, 1.0f, 0.0f));

  Layout layout(ground);
  // Run on each load, since colliders and objects belong to the scene. The same seed gives the
  // same solids, which is what lets plants kept from an earlier load still fit round them; that
  // would break if Decor drew numbers first.
  layout.Solids(scene, scene.Create(PROPS_OBJECT, world));
  // The plants' squares are laid out once; a second load finds their meshes by name.
  const std::string plants = "BiomePlants/" + land.name + "/";
  Chunks chunks;
  // Square 0 stands for the whole set, as the loop below registers all the squares together, empty
  // ones too. When it is found, chunks stays a set of empty meshes that serves for its count
  // alone.
  if (!MeshLibrary::Find(plants + "0")) chunks = layout.Decor();
  GameObject* decor = scene.Create("Plants", world);
  for (size_t i = 0; i < chunks.meshes().size(); ++i) {
    // The mesh is moved out of chunks, so each square can be handed over once.
    MeshHandle mesh = models::SharedMesh(plants + std::to_string(i), [&] { return std::move(chunks.meshes()[i]); });
    // Squares without any piece get no object.
    if (const Mesh* m = MeshLibrary::Get(mesh); m && !m->vertices.empty())
      models::AddRenderer(scene.Create("Square", decor), mesh, true);
  }
  if (land.volcano) AddVolcano(scene, world, ground);
}

}  // namespace lumora
