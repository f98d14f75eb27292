#pragma once
// Small hand-made meshes for the renderer's tests, independent of the shape library.
#include <glm/glm.hpp>
#include <string>

#include "platform/render/mesh.h"

namespace lumora::test {

// An axis-aligned box, flat-shaded, outward faces wound counter-clockwise.
inline Mesh BoxMesh(glm::vec3 size, glm::vec4 color, glm::vec3 center = glm::vec3(0.0f), std::string name = "") {
  Mesh mesh;
  mesh.name = std::move(name);
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::vec3 v = glm::cross(n, u);  // u x v = n: the corners below run counter-clockwise seen from outside
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
      mesh.vertices.push_back({center + (n + u * c.x + v * c.y) * h, n, color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
  }
  mesh.RecomputeBounds();
  return mesh;
}

}  // namespace lumora::test
