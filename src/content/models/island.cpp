#include "content/models/island.h"

#include <cmath>
#include <vector>

#include "content/models/model_mesh.h"
#include "platform/render/shapes.h"

namespace lumora {
namespace {

constexpr float TAU = 6.28318530717958647692f;
constexpr int OUTLINE_SEGMENTS = 72;

// The cross-section of the shore, outward from the grass edge: (extra radius, height).
struct ShoreStep {
  float out;
  float height;
  bool sand;
};
constexpr ShoreStep SHORE[] = {
    {0.0f, GROUND_HEIGHT, false},  // grass edge
    {0.5f, 0.72f, true},           // a low bank down to the beach
    {3.5f, 0.38f, true},           // the beach
    {6.0f, -0.8f, true},           // under the sea
    {8.0f, -1.6f, true},
};
constexpr int SHORE_STEPS = sizeof(SHORE) / sizeof(SHORE[0]);

// Rings of the grass top from the centre out: their radius as a fraction of the edge and
// their point count. Odd rings sit half a step round and inner points are jittered, so the
// flat top reads as a low-poly surface instead of a star of spokes. The last ring is the
// shore's own outline.
struct GrassRing {
  float fraction;
  int points;
};
constexpr GrassRing GRASS_RINGS[] = {{0.0f, 1},  {0.15f, 9},  {0.3f, 18},  {0.45f, 27},
                                     {0.6f, 36}, {0.74f, 48}, {0.88f, 60}, {1.0f, OUTLINE_SEGMENTS}};

glm::vec3 Rim(const IslandStyle& style, int i, float out, float height) {
  float angle = TAU * static_cast<float>(i % OUTLINE_SEGMENTS) / OUTLINE_SEGMENTS;
  float r = GrassRadius(style, angle) + out;
  return {r * std::cos(angle), height, r * std::sin(angle)};
}

}  // namespace

bool PathStrip::Contains(glm::vec2 p, float margin) const {
  glm::vec2 d = glm::abs(p - center);
  return d.x <= halfSize.x + margin && d.y <= halfSize.y + margin;
}

float GrassRadius(const IslandStyle& style, float angle) {
  float phase = static_cast<float>(style.seed % 97) * 0.37f;
  return style.radius + 1.4f * std::sin(3.0f * angle + phase) + 0.9f * std::sin(5.0f * angle + 2.0f * phase) +
         0.5f * std::sin(9.0f * angle + 3.0f * phase);
}

float GroundHeight(const IslandStyle& style, glm::vec2 xz) {
  float r = glm::length(xz);
  float out = r - GrassRadius(style, std::atan2(xz.y, xz.x));
  if (out <= 0.0f) return GROUND_HEIGHT;
  for (int s = 1; s < SHORE_STEPS; ++s) {
    if (out <= SHORE[s].out) {
      float t = (out - SHORE[s - 1].out) / (SHORE[s].out - SHORE[s - 1].out);
      return glm::mix(SHORE[s - 1].height, SHORE[s].height, t);
    }
  }
  return SHORE[SHORE_STEPS - 1].height;
}

float OuterRadius(const IslandStyle& style) { return style.radius + 2.8f + SHORE[SHORE_STEPS - 1].out; }

Mesh IslandMesh(const IslandStyle& style) {
  Mesh mesh;
  models::LayoutRandom jitter(style.seed * 7919u + 17u);
  auto grassFacet = [&] { return models::Shade(style.grass, jitter.Range(-0.04f, 0.04f)); };

  // The grass top, ring by ring; each band zips its inner ring to its outer one.
  std::vector<std::vector<glm::vec3>> rings;
  std::vector<std::vector<float>> angles;
  for (const GrassRing& ring : GRASS_RINGS) {
    const bool outline = ring.points == OUTLINE_SEGMENTS;
    const float offset = (rings.size() % 2 && !outline) ? 0.5f : 0.0f;
    auto& points = rings.emplace_back();
    auto& turns = angles.emplace_back();
    for (int i = 0; i < ring.points; ++i) {
      const bool jittered = !outline && ring.points > 1;
      float wobble = jittered ? jitter.Range(-0.3f, 0.3f) : 0.0f;
      float angle = TAU * (static_cast<float>(i) + offset + wobble) / static_cast<float>(ring.points);
      float fraction = ring.fraction + (jittered ? jitter.Range(-0.02f, 0.02f) : 0.0f);
      float r = fraction * GrassRadius(style, angle);
      points.push_back({r * std::cos(angle), GROUND_HEIGHT, r * std::sin(angle)});
      turns.push_back(angle);
    }
  }
  for (size_t k = 0; k + 1 < rings.size(); ++k) {
    const auto& inner = rings[k];
    const auto& outer = rings[k + 1];
    const size_t n = inner.size(), m = outer.size();
    auto innerTurn = [&](size_t i) { return angles[k][i % n] + TAU * static_cast<float>(i / n); };
    auto outerTurn = [&](size_t j) { return angles[k + 1][j % m] + TAU * static_cast<float>(j / m); };
    // Seen from above, counter-clockwise runs against the angle's direction.
    size_t i = 0, j = 0;
    while (j < m || (n > 1 && i < n)) {
      bool stepOuter = n == 1 || i == n || (j < m && outerTurn(j + 1) < innerTurn(i + 1));
      if (stepOuter) {
        models::AddTriangle(mesh, outer[j % m], inner[i % n], outer[(j + 1) % m], grassFacet());
        ++j;
      } else {
        models::AddTriangle(mesh, inner[i % n], inner[(i + 1) % n], outer[j % m], grassFacet());
        ++i;
      }
    }
  }

  // The shore: bands between the steps of the cross-section, all the way round.
  for (int s = 0; s + 1 < SHORE_STEPS; ++s) {
    glm::vec4 color = SHORE[s].sand ? style.sand : models::Shade(style.grass, -0.15f);
    if (SHORE[s + 1].height < 0.0f) color = models::Shade(style.sand, -0.12f);
    for (int i = 0; i < OUTLINE_SEGMENTS; ++i) {
      glm::vec3 a = Rim(style, i, SHORE[s].out, SHORE[s].height);
      glm::vec3 b = Rim(style, i + 1, SHORE[s].out, SHORE[s].height);
      glm::vec3 c = Rim(style, i, SHORE[s + 1].out, SHORE[s + 1].height);
      glm::vec3 d = Rim(style, i + 1, SHORE[s + 1].out, SHORE[s + 1].height);
      glm::vec4 facet = models::Shade(color, jitter.Range(-0.03f, 0.03f));
      models::AddTriangle(mesh, a, b, c, facet);
      models::AddTriangle(mesh, c, b, d, facet);
    }
  }
  return mesh;
}

Mesh PathMesh(const IslandStyle& style) {
  Mesh mesh;
  constexpr float THICKNESS = 0.1f;
  for (const PathStrip& strip : style.paths) {
    glm::vec3 size{strip.halfSize.x * 2.0f, THICKNESS, strip.halfSize.y * 2.0f};
    glm::vec3 at{strip.center.x, GROUND_HEIGHT + PATH_RAISE - THICKNESS * 0.5f, strip.center.y};
    mesh.Append(shapes::Box(size, style.path), models::Place(at));
  }
  return mesh;
}

}  // namespace lumora
