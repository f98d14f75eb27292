// The procedural shapes: closed, outward-facing, flat-shaded, and as big as asked.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/shapes.h"

namespace lumora {
namespace {

// Builds meshes from a table of cases and checks their raw triangles, so a new solid shape needs
// only a row in the table to get the direction, closure and size tests. The tests read corners
// through the index buffer and build a fresh mesh for each case, sharing nothing but the table.
// The disc is tested apart: it is an open sheet whose rim has no matching reverse edges, so it
// could not pass the closure test.
constexpr glm::vec4 RED{1.0f, 0.0f, 0.0f, 1.0f};

struct ShapeCase {
  const char* label;
  std::function<Mesh()> make;
  glm::vec3 inside;  // a point inside the volume that sees every face from its inner side
  glm::vec3 lo, hi;  // expected bounds
  // Widens the bounds check inward only. With 7 sides of radius 0.5 and a corner at one end of an
  // axis, the flat side opposite reaches 0.5 * cos(180/7 degrees), about 0.45, which is short by
  // 0.05 and within a slack of 0.06.
  float slack;       // how far a low-poly outline may fall inside the round size
};

const ShapeCase SHAPES[] = {
    {"box",
     [] {
       return shapes::Box({2.0f, 1.0f, 3.0f}, RED);
     },
     {0, 0, 0},
     {-1, -0.5f, -1.5f},
     {1, 0.5f, 1.5f},
     0.0f},
    {"rounded box",
     [] {
       return shapes::RoundedBox({2.0f, 1.0f, 3.0f}, 0.4f, RED);
     },
     {0, 0, 0},
     {-1, -0.5f, -1.5f},
     {1, 0.5f, 1.5f},
     0.0f},
    {"rounded box, radius past the half width",
     [] {
       // A radius of 3 cannot fit in a box 1 wide, yet the bounds must stay as asked and no
       // triangle may collapse to zero area where the rounded corners meet.
       return shapes::RoundedBox({1.0f, 1.0f, 2.0f}, 3.0f, RED, 4);
     },
     {0, 0, 0},
     {-0.5f, -0.5f, -1.0f},
     {0.5f, 0.5f, 1.0f},
     0.0f},
    {"cylinder", [] { return shapes::Cylinder(0.5f, 2.0f, RED); }, {0, 1, 0}, {-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}, 0.0f},
    {"cylinder, odd sides",
     [] { return shapes::Cylinder(0.5f, 2.0f, RED, 7); },
     {0, 1, 0},
     {-0.5f, 0, -0.5f},
     {0.5f, 2, 0.5f},
     0.06f},
    {"cone", [] { return shapes::Cone(1.0f, 3.0f, RED); }, {0, 0.5f, 0}, {-1, 0, -1}, {1, 3, 1}, 0.0f},
    {"sphere", [] { return shapes::Sphere(1.5f, RED); }, {0, 0, 0}, {-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f}, 0.1f},
    {"capsule", [] { return shapes::Capsule(0.3f, 2.0f, RED); }, {0, 1, 0}, {-0.3f, 0, -0.3f}, {0.3f, 2, 0.3f}, 0.02f},
    {"capsule exactly a sphere",
     [] { return shapes::Capsule(0.5f, 1.0f, RED); },
     {0, 0.5f, 0},
     {-0.5f, 0, -0.5f},
     {0.5f, 1, 0.5f},
     0.03f},
    {"capsule shorter than its width",
     [] { return shapes::Capsule(0.5f, 0.6f, RED); },
     {0, 0.3f, 0},
     {-0.3f, 0, -0.3f},
     {0.3f, 0.6f, 0.3f},
     0.02f},
};

glm::vec3 Corner(const Mesh& m, size_t t, int k) { return m.vertices[m.indices[t * 3 + k]].position; }

TEST(Shapes, EveryFaceLooksOutwardAndWindsCounterClockwiseFromOutside) {
  for (const ShapeCase& c : SHAPES) {
    SCOPED_TRACE(c.label);
    Mesh m = c.make();
    ASSERT_GT(m.indices.size(), 0u);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (size_t t = 0; t < m.indices.size() / 3; ++t) {
      glm::vec3 a = Corner(m, t, 0), b = Corner(m, t, 1), c2 = Corner(m, t, 2);
      // The cross product points to the side from which a, b, c run counter-clockwise, and its
      // length is twice the area, so zero means a degenerate triangle.
      glm::vec3 winding = glm::cross(b - a, c2 - a);
      ASSERT_GT(glm::length(winding), 0.0f) << "triangle " << t << " has no area";
      glm::vec3 out = (a + b + c2) / 3.0f - c.inside;
      EXPECT_GT(glm::dot(winding, out), 0.0f) << "triangle " << t << " winds inward";
      for (int k = 0; k < 3; ++k) {
        const Vertex& v = m.vertices[m.indices[t * 3 + k]];
        // Unit length is checked first because the dot product below is a cosine only for unit
        // vectors; 0.999 allows about 2.6 degrees.
        ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << "triangle " << t;
        // Flat shading: the vertex normal is the face's own.
        EXPECT_GT(glm::dot(v.normal, glm::normalize(winding)), 0.999f) << "triangle " << t;
        EXPECT_EQ(v.color, RED);
      }
    }
  }
}

TEST(Shapes, SurfacesAreClosed) {
  // Every edge, walked one way by one triangle, is walked back by exactly one other.
  auto key = [](glm::vec3 p) {
    // Rounds to steps of 0.0001, so corners stored once per face with different normals still
    // count as one point: 0.30001 and 0.30002 both become 3000.
    return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
  };
  for (const ShapeCase& c : SHAPES) {
    SCOPED_TRACE(c.label);
    Mesh m = c.make();
    std::map<std::pair<decltype(key({})), decltype(key({}))>, int> edges;
    for (size_t t = 0; t < m.indices.size() / 3; ++t)
      for (int k = 0; k < 3; ++k) ++edges[{key(Corner(m, t, k)), key(Corner(m, t, (k + 1) % 3))}];
    int open = 0;
    for (const auto& [edge, count] : edges) {
      auto back = edges.find({edge.second, edge.first});
      // A count above 1 means two triangles run the same way along an edge; a missing reverse
      // means a hole.
      if (count != 1 || back == edges.end() || back->second != 1) ++open;
    }
    EXPECT_EQ(open, 0) << "edges without a single matching reverse edge";
  }
}

TEST(Shapes, BoundsMatchTheAskedSizes) {
  for (const ShapeCase& c : SHAPES) {
    SCOPED_TRACE(c.label);
    Mesh m = c.make();
    glm::vec3 lo = m.bounds.min(), hi = m.bounds.max();
    for (int axis = 0; axis < 3; ++axis) {
      // For the sphere of radius 1.5 with slack 0.1, the low side must lie between -1.5001 and
      // -1.3999.
      EXPECT_LE(lo[axis], c.lo[axis] + c.slack + 1e-4f) << "axis " << axis;
      EXPECT_GE(lo[axis], c.lo[axis] - 1e-4f) << "axis " << axis;
      EXPECT_GE(hi[axis], c.hi[axis] - c.slack - 1e-4f) << "axis " << axis;
      EXPECT_LE(hi[axis], c.hi[axis] + 1e-4f) << "axis " << axis;
    }
  }
}

TEST(Shapes, DiscLiesFlatAndFacesUp) {
  Mesh m = shapes::Disc(2.0f, RED, 16);
  ASSERT_GT(m.indices.size(), 0u);
  for (size_t t = 0; t < m.indices.size() / 3; ++t) {
    glm::vec3 a = Corner(m, t, 0), b = Corner(m, t, 1), c = Corner(m, t, 2);
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t << " is seen from below";
  }
  for (const Vertex& v : m.vertices) {
    EXPECT_EQ(v.position.y, 0.0f);
    EXPECT_EQ(v.normal, glm::vec3(0.0f, 1.0f, 0.0f));
  }
  // Both ends must reach the full radius, so the disc needs corners on the x axis at both sides.
  EXPECT_NEAR(m.bounds.max().x, 2.0f, 1e-4f);
  EXPECT_NEAR(m.bounds.min().x, -2.0f, 1e-4f);
  EXPECT_NEAR(m.bounds.size().y, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace lumora
