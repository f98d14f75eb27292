/*
 * Lends library meshes to effects and builds ribbon geometry for them. A rebuild is Begin, then
 * appending vertices and indices, then End, which publishes the result to the owner's renderer.
 * Meshes given back through Release or the destructor are emptied and wait in one list shared by
 * all effects, where Begin looks before adding a new mesh to the library.
 */
#include "platform/animation/effect_mesh.h"

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace lumora {
namespace {

std::vector<MeshHandle>& FreeMeshes() {
  static std::vector<MeshHandle> free;
  return free;
}

// A side direction for a segment, perpendicular to it and to the facing normal.
glm::vec3 Side(glm::vec3 direction, glm::vec3 normal) {
  glm::vec3 side = glm::cross(normal, direction);
  // A segment along the normal has no cross product with it, so the z axis stands in, and then the
  // x axis if the segment runs along z too. With direction and normal both (0, 1, 0), the side
  // becomes (-1, 0, 0).
  if (glm::dot(side, side) < 1e-10f) side = glm::cross(glm::vec3(0, 0, 1), direction);
  if (glm::dot(side, side) < 1e-10f) side = glm::cross(glm::vec3(1, 0, 0), direction);
  return glm::normalize(side);
}

void Recycle(MeshHandle handle) {
  Mesh* mesh = MeshLibrary::Get(handle);
  if (!mesh) return;
  mesh->vertices.clear();
  mesh->indices.clear();
  // The raised version marks the mesh as changed for whoever still holds the handle.
  ++mesh->version;
  mesh->RecomputeBounds();
  FreeMeshes().push_back(handle);
}

}  // namespace

EffectMesh::~EffectMesh() { Recycle(handle_); }

void EffectMesh::Release(Component& owner) {
  if (!handle_) return;
  // A renderer that outlives its effect must not show the next effect's geometry.
  if (auto* renderer = owner.GetComponent<MeshRenderer>(); renderer && renderer->mesh == handle_)
    renderer->SetMesh(MeshHandle{});
  Recycle(handle_);
  // Clearing the handle keeps the destructor from putting the same mesh in the free list again,
  // which would let two effects share it.
  handle_ = {};
}

Mesh& EffectMesh::Begin(std::string_view name) {
  if (!MeshLibrary::Get(handle_)) {
    handle_ = {};
    auto& free = FreeMeshes();
    // Handles that no longer resolve are dropped from the list on the way to one that does.
    while (!handle_ && !free.empty()) {
      MeshHandle h = free.back();
      free.pop_back();
      if (MeshLibrary::Get(h)) handle_ = h;
    }
    if (!handle_) handle_ = MeshLibrary::Add(Mesh{});
  }
  Mesh* mesh = MeshLibrary::Get(handle_);
  mesh->name = name;
  mesh->vertices.clear();
  mesh->indices.clear();
  return *mesh;
}

void EffectMesh::End(Component& owner) {
  Mesh* mesh = MeshLibrary::Get(handle_);
  if (!mesh) return;
  ++mesh->version;
  mesh->RecomputeBounds();
  auto* renderer = owner.GetComponent<MeshRenderer>();
  if (!renderer) {
    renderer = owner.gameObject()->AddComponent<MeshRenderer>();
    renderer->castShadow = false;
    Material material;
    material.name = "Effect";
    renderer->materials.push_back(std::move(material));
  }
  // SetMesh is needed only when the handle changes. On later rebuilds the handle stays the same
  // and only the bounds have to follow.
  if (renderer->mesh != handle_) {
    renderer->SetMesh(handle_);
  } else {
    renderer->SyncBounds();
  }
}

// Widths and colors are indexed by point without a check, so both need at least as many entries as
// points. Geometry already in the mesh is kept.
void AppendRibbon(Mesh& mesh, std::span<const glm::vec3> points, std::span<const float> widths,
                  std::span<const glm::vec4> colors, glm::vec3 normal, const glm::mat4& toMesh) {
  size_t n = points.size();
  // The inverse transpose keeps normals perpendicular to the strip when toMesh scales unevenly.
  glm::mat3 normalToMesh = glm::transpose(glm::inverse(glm::mat3(toMesh)));
  if (n < 2) return;
  // Each point's side is the mean of its two segments' sides, so the strip has no gaps at bends.
  std::vector<glm::vec3> segmentSide(n - 1);
  glm::vec3 lastDirection = glm::vec3(1, 0, 0);
  for (size_t i = 0; i + 1 < n; ++i) {
    glm::vec3 d = points[i + 1] - points[i];
    // A repeated point gives a segment without direction, so it inherits the previous one, or the
    // x axis at the start.
    if (glm::dot(d, d) > 1e-12f) lastDirection = glm::normalize(d);
    segmentSide[i] = Side(lastDirection, normal);
  }
  auto base = static_cast<uint32_t>(mesh.vertices.size());
  for (size_t i = 0; i < n; ++i) {
    glm::vec3 side = i == 0 ? segmentSide[0] : i == n - 1 ? segmentSide[n - 2] : segmentSide[i - 1] + segmentSide[i];
    // Where the line folds straight back, the two sides cancel out and the point takes the side of
    // its outgoing segment.
    side = glm::dot(side, side) > 1e-10f ? glm::normalize(side) : segmentSide[std::min(i, n - 2)];
    glm::vec3 along = i + 1 < n ? points[i + 1] - points[i] : points[i] - points[i - 1];
    glm::vec3 face = glm::cross(along, side);
    face = glm::dot(face, face) > 1e-12f ? glm::normalize(face) : normal;
    glm::vec3 half = side * (widths[i] * 0.5f);
    glm::vec3 meshFace = glm::normalize(normalToMesh * face);
    mesh.vertices.push_back({glm::vec3(toMesh * glm::vec4(points[i] - half, 1.0f)), meshFace, colors[i]});
    mesh.vertices.push_back({glm::vec3(toMesh * glm::vec4(points[i] + half, 1.0f)), meshFace, colors[i]});
  }
  // Two triangles per segment, wound counter-clockwise as seen from the face side. Three points
  // give 6 vertices and 12 indices, the first segment using 0, 2, 3 and 0, 3, 1.
  for (uint32_t i = 0; i + 1 < n; ++i) {
    uint32_t a0 = base + 2 * i, a1 = a0 + 1, b0 = a0 + 2, b1 = a0 + 3;
    mesh.indices.insert(mesh.indices.end(), {a0, b0, b1, a0, b1, a1});
  }
}

}  // namespace lumora
