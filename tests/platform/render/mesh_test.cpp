/*
 * Checks the geometry that rendering builds on: a Mesh's bounds, merging one mesh into another,
 * the handles and names of MeshLibrary, and the bounds a MeshRenderer takes from its mesh. Most
 * meshes are boxes from test::BoxMesh, whose size and centre make the expected corners easy to
 * work out by hand. The library is static, so meshes added by one test are still there in the
 * next.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/test_meshes.h"

namespace lumora {
namespace {

// Compares each component on its own, so a failure names the axis that is off.
void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MeshTest, BoundsEncloseTheVertices) {
  Mesh mesh = test::BoxMesh({2, 4, 6}, glm::vec4(1), {1, 2, 3});
  ExpectVec(mesh.bounds.min(), {0, 0, 0});
  ExpectVec(mesh.bounds.max(), {2, 4, 6});

  // Writing to the vertices directly leaves the bounds as they were; RecomputeBounds has to
  // follow.
  mesh.vertices.push_back({{-5, 1, 1}});
  mesh.RecomputeBounds();
  ExpectVec(mesh.bounds.min(), {-5, 0, 0});

  mesh.vertices.clear();
  // With no vertices left there is no minimum or maximum to take, and the bounds must fall back to
  // a point at the origin.
  mesh.RecomputeBounds();
  ExpectVec(mesh.bounds.extents, {0, 0, 0});
  ExpectVec(mesh.bounds.center, {0, 0, 0});
}

TEST(MeshTest, AppendMovesPositionsTurnsNormalsAndKeepsColours) {
  const glm::vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  Mesh merged = test::BoxMesh({1, 1, 1}, red);
  const size_t firstVertices = merged.vertices.size(), firstIndices = merged.indices.size();
  const uint32_t version = merged.version;

  // Moved up 3, turned a quarter about y, stretched along x.
  glm::mat4 transform = glm::translate(glm::mat4(1), {0, 3, 0}) *
                        glm::rotate(glm::mat4(1), glm::radians(90.0f), {0, 1, 0}) * glm::scale(glm::mat4(1), {4, 1, 1});
  // The transform applies right to left: stretch, then turn, then move.
  Mesh part = test::BoxMesh({1, 1, 1}, blue);
  merged.Append(part, transform);

  ASSERT_EQ(merged.vertices.size(), firstVertices * 2);
  ASSERT_EQ(merged.indices.size(), firstIndices * 2);
  EXPECT_NE(merged.version, version) << "a changed mesh must be uploaded again";
  for (size_t i = 0; i < firstIndices; ++i) {
    // The part's indices count from its own first vertex, so each must be shifted by the number of
    // vertices already there, or its triangles would use the red box's corners.
    EXPECT_EQ(merged.indices[firstIndices + i], part.indices[i] + firstVertices);
  }
  for (size_t i = 0; i < part.vertices.size(); ++i) {
    const Vertex& v = merged.vertices[firstVertices + i];
    ExpectVec(v.position, glm::vec3(transform * glm::vec4(part.vertices[i].position, 1)));
    EXPECT_EQ(v.color, blue);
    // Normals must be brought back to unit length after the uneven scaling.
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
  }
  // The part's +x face (stretched, then turned to face -z) still has a unit normal along -z.
  ExpectVec(merged.vertices[firstVertices].normal, {0, 0, -1});
  // Appending leaves the vertices already present as they were.
  EXPECT_EQ(merged.vertices.front().color, red);

  // The stretched part now runs 4 long along z, 0.5 wide in x, at height 2.5 to 3.5.
  ExpectVec(merged.bounds.min(), {-0.5f, -0.5f, -2.0f});
  ExpectVec(merged.bounds.max(), {0.5f, 3.5f, 2.0f});

  Mesh empty;
  // The box reaches 0.5 to each side of x = 10, so the minimum is 9.5; had the origin been
  // included it would be 0.
  empty.Append(part, glm::translate(glm::mat4(1), {10, 0, 0}));
  // The bounds of an empty mesh start at its first part, not at the origin.
  ExpectVec(empty.bounds.min(), {9.5f, -0.5f, -0.5f});
}

TEST(MeshTest, LibraryHandsOutStableHandlesAndFindsByName) {
  EXPECT_EQ(MeshLibrary::Get(MeshHandle{}), nullptr);
  EXPECT_EQ(MeshLibrary::Get(MeshHandle{999999}), nullptr);
  EXPECT_FALSE(MeshLibrary::Find("no such mesh"));

  MeshHandle first = MeshLibrary::Add(test::BoxMesh({1, 1, 1}, glm::vec4(1), {}, "mesh-test-box"));
  Mesh* kept = MeshLibrary::Get(first);
  // Enough additions to make a plain growing array move its elements, which would leave the
  // pointer held above dangling.
  for (int i = 0; i < 100; ++i) MeshLibrary::Add(test::BoxMesh({1, 1, 1}, glm::vec4(1)));
  EXPECT_EQ(MeshLibrary::Get(first), kept) << "adding meshes must not move earlier ones";
  EXPECT_EQ(MeshLibrary::Find("mesh-test-box"), first);
  // The second mesh is stored as well; only the name stays with the first.
  MeshLibrary::Add(test::BoxMesh({2, 2, 2}, glm::vec4(1), {}, "mesh-test-box"));
  EXPECT_EQ(MeshLibrary::Find("mesh-test-box"), first) << "a name keeps naming the mesh first added under it";
}

// localBounds is filled in when the renderer is built and again by SetMesh, with no object or
// scene needed. The second box is centred on the origin, so its corner goes from (0.5, 6, 0.5) to
// (1, 1, 1).
TEST(MeshTest, RendererBoundsComeFromItsMesh) {
  MeshHandle tall = MeshLibrary::Add(test::BoxMesh({1, 6, 1}, glm::vec4(1), {0, 3, 0}));
  MeshRenderer renderer(tall, Material{"m", glm::vec4(1), {}});
  ExpectVec(renderer.localBounds.max(), {0.5f, 6, 0.5f});
  renderer.SetMesh(MeshLibrary::Add(test::BoxMesh({2, 2, 2}, glm::vec4(1))));
  ExpectVec(renderer.localBounds.max(), {1, 1, 1});
}

}  // namespace
}  // namespace lumora
