#include "platform/render/shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumora::shapes {
namespace {

constexpr float TAU = 6.28318530717958647692f;

// Adds one flat face: a convex planar polygon whose corners run counter-clockwise seen from
// outside. Every face gets its own vertices so the normal (and the shading) is per face.
void Face(Mesh& mesh, const std::vector<glm::vec3>& corners, glm::vec4 color) {
  const size_t n = corners.size();
  if (n < 3) return;
  glm::vec3 normal{0.0f};  // Newell's method: robust for any convex polygon
  for (size_t i = 0; i < n; ++i) {
    const glm::vec3& a = corners[i];
    const glm::vec3& b = corners[(i + 1) % n];
    normal.x += (a.y - b.y) * (a.z + b.z);
    normal.y += (a.z - b.z) * (a.x + b.x);
    normal.z += (a.x - b.x) * (a.y + b.y);
  }
  float length = glm::length(normal);
  if (length < 1e-9f) return;  // a collapsed face (a pole, a full-radius bevel) draws nothing
  normal /= length;
  auto first = static_cast<uint32_t>(mesh.vertices.size());
  for (const glm::vec3& p : corners) mesh.vertices.push_back({p, normal, color});
  for (uint32_t i = 1; i + 1 < n; ++i) {
    mesh.indices.push_back(first);
    mesh.indices.push_back(first + i);
    mesh.indices.push_back(first + i + 1);
  }
}

// A convex outline in x-z, turning from +x towards +z, extruded from y0 up to y1.
Mesh Prism(const std::vector<glm::vec2>& outline, float y0, float y1, glm::vec4 color) {
  Mesh mesh;
  const size_t n = outline.size();
  std::vector<glm::vec3> top, bottom;
  for (size_t i = 0; i < n; ++i) {
    glm::vec2 a = outline[i], b = outline[(i + 1) % n];
    Face(mesh, {{a.x, y0, a.y}, {a.x, y1, a.y}, {b.x, y1, b.y}, {b.x, y0, b.y}}, color);
    bottom.push_back({a.x, y0, a.y});
    top.push_back({outline[n - 1 - i].x, y1, outline[n - 1 - i].y});
  }
  Face(mesh, top, color);
  Face(mesh, bottom, color);
  mesh.RecomputeBounds();
  return mesh;
}

// A solid of revolution about y: profile points (radius, height) from the top down; a radius
// of 0 is a pole. Neighbouring profile points make one band of faces.
Mesh Revolve(const std::vector<glm::vec2>& profile, int sides, glm::vec4 color) {
  Mesh mesh;
  sides = std::max(sides, 3);
  auto point = [&](glm::vec2 ring, int i) {
    if (ring.x == 0.0f) return glm::vec3(0.0f, ring.y, 0.0f);
    float t = TAU * static_cast<float>(i % sides) / static_cast<float>(sides);
    return glm::vec3(ring.x * std::cos(t), ring.y, ring.x * std::sin(t));
  };
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    glm::vec2 upper = profile[k], lower = profile[k + 1];
    for (int i = 0; i < sides; ++i) {
      std::vector<glm::vec3> corners;
      for (glm::vec3 p : {point(lower, i), point(upper, i), point(upper, i + 1), point(lower, i + 1)})
        if (corners.empty() || p != corners.back()) corners.push_back(p);
      if (corners.size() > 1 && corners.front() == corners.back()) corners.pop_back();
      Face(mesh, corners, color);
    }
  }
  mesh.RecomputeBounds();
  return mesh;
}

// Profile points of a half circle of the given radius about a centre height, from the top
// (or the equator, for the lower half) in `rings` steps.
void AddArc(std::vector<glm::vec2>& profile, float radius, float centreY, int rings, bool upper) {
  for (int k = 0; k <= rings; ++k) {
    float phi = 0.25f * TAU * static_cast<float>(k) / static_cast<float>(rings);
    if (!upper) phi += 0.25f * TAU;
    float r = (upper ? k == 0 : k == rings) ? 0.0f : radius * std::sin(phi);
    profile.push_back({r, centreY + radius * std::cos(phi)});
  }
}

}  // namespace

Mesh Box(glm::vec3 size, glm::vec4 color) {
  glm::vec3 h = size * 0.5f;
  return Prism({{h.x, -h.z}, {h.x, h.z}, {-h.x, h.z}, {-h.x, -h.z}}, -h.y, h.y, color);
}

Mesh RoundedBox(glm::vec3 size, float radius, glm::vec4 color, int segments) {
  glm::vec3 h = size * 0.5f;
  radius = std::min(radius, std::min(h.x, h.z));
  if (radius <= 0.0f || segments < 1) return Box(size, color);
  // Corner centres in outline order, each with the angle its arc starts at.
  const glm::vec2 centres[4] = {{h.x - radius, -h.z + radius},
                                {h.x - radius, h.z - radius},
                                {-h.x + radius, h.z - radius},
                                {-h.x + radius, -h.z + radius}};
  std::vector<glm::vec2> outline;
  for (int c = 0; c < 4; ++c) {
    for (int s = 0; s <= segments; ++s) {
      float t = 0.25f * TAU * (static_cast<float>(c) - 1.0f + static_cast<float>(s) / static_cast<float>(segments));
      glm::vec2 p = centres[c] + radius * glm::vec2(std::cos(t), std::sin(t));
      if (outline.empty() || glm::distance(p, outline.back()) > 1e-6f) outline.push_back(p);
    }
  }
  if (glm::distance(outline.front(), outline.back()) <= 1e-6f) outline.pop_back();
  return Prism(outline, -h.y, h.y, color);
}

Mesh Cylinder(float radius, float height, glm::vec4 color, int sides) {
  return Revolve({{0.0f, height}, {radius, height}, {radius, 0.0f}, {0.0f, 0.0f}}, sides, color);
}

Mesh Cone(float radius, float height, glm::vec4 color, int sides) {
  return Revolve({{0.0f, height}, {radius, 0.0f}, {0.0f, 0.0f}}, sides, color);
}

Mesh Sphere(float radius, glm::vec4 color, int rings, int sides) {
  rings = std::max(rings, 2);
  std::vector<glm::vec2> profile;
  for (int k = 0; k <= rings; ++k) {
    float phi = 0.5f * TAU * static_cast<float>(k) / static_cast<float>(rings);
    float r = (k == 0 || k == rings) ? 0.0f : radius * std::sin(phi);
    profile.push_back({r, radius * std::cos(phi)});
  }
  return Revolve(profile, sides, color);
}

Mesh Capsule(float radius, float height, glm::vec4 color, int rings, int sides) {
  radius = std::min(radius, height * 0.5f);
  rings = std::max(rings, 1);
  std::vector<glm::vec2> profile;
  AddArc(profile, radius, height - radius, rings, true);
  std::vector<glm::vec2> lower;
  AddArc(lower, radius, radius, rings, false);
  // The two equators meet when the capsule is a sphere; one ring then serves both halves.
  size_t skip = profile.back() == lower.front() ? 1 : 0;
  profile.insert(profile.end(), lower.begin() + static_cast<std::ptrdiff_t>(skip), lower.end());
  return Revolve(profile, sides, color);
}

Mesh Disc(float radius, glm::vec4 color, int sides) {
  Mesh mesh;
  sides = std::max(sides, 3);
  std::vector<glm::vec3> corners;
  // Seen from above, counter-clockwise runs from +x towards -z.
  for (int i = 0; i < sides; ++i) {
    float t = TAU * static_cast<float>(i) / static_cast<float>(sides);
    corners.push_back({radius * std::cos(t), 0.0f, -radius * std::sin(t)});
  }
  Face(mesh, corners, color);
  mesh.RecomputeBounds();
  return mesh;
}

Mesh Ring(float inner, float outer, glm::vec4 color, int sides) {
  Mesh mesh;
  sides = std::max(sides, 3);
  auto at = [](float r, float t) { return glm::vec3(r * std::cos(t), 0.0f, -r * std::sin(t)); };
  for (int i = 0; i < sides; ++i) {
    float t0 = TAU * static_cast<float>(i) / static_cast<float>(sides);
    float t1 = TAU * static_cast<float>(i + 1) / static_cast<float>(sides);
    Face(mesh, {at(outer, t0), at(outer, t1), at(inner, t1), at(inner, t0)}, color);
  }
  mesh.RecomputeBounds();
  return mesh;
}

}  // namespace lumora::shapes
