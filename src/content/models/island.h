#pragma once
// Islands: a grass top at the ground datum, a sand rim running down under the sea, paths as
// lighter strips standing a little proud of the grass.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/mesh.h"

namespace lumora {

// Walkable ground stands at this height; the sea is at 0.
inline constexpr float GROUND_HEIGHT = 1.0f;
inline constexpr float PATH_RAISE = 0.03f;

// A path strip in x-z, axis aligned.
struct PathStrip {
  glm::vec2 center{0.0f};
  glm::vec2 halfSize{0.0f};
  bool Contains(glm::vec2 p, float margin = 0.0f) const;
};

struct IslandStyle {
  std::string name;      // names the meshes
  float radius = 46.0f;  // grass top, before the outline's wobble
  uint64_t seed = 1;
  glm::vec4 grass{0.0f};
  glm::vec4 sand{0.0f};
  glm::vec4 path{0.0f};
  std::vector<PathStrip> paths;
};

// The grass edge at an angle (radians about y, from +x towards +z).
float GrassRadius(const IslandStyle& style, float angle);
// The island surface height at a point off the paths (grass, beach, or the slope under water).
float GroundHeight(const IslandStyle& style, glm::vec2 xz);
// How far from the origin the island reaches, under water included.
float OuterRadius(const IslandStyle& style);

Mesh IslandMesh(const IslandStyle& style);
Mesh PathMesh(const IslandStyle& style);

}  // namespace lumora
