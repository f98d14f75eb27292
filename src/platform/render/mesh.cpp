/*
 * Measures and merges mesh data, and keeps the process-wide store that turns handles into meshes.
 * Add moves a mesh in and returns its handle, Get turns the handle back into a pointer, and Find
 * goes from a name to a handle. Nothing removes a stored mesh, so a handle keeps its meaning once
 * given.
 */
#include "platform/render/mesh.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <memory>
#include <unordered_map>

namespace lumora {

void Mesh::RecomputeBounds() {
  if (vertices.empty()) {
    bounds = Bounds{};
    return;
  }
  glm::vec3 lo = vertices.front().position, hi = lo;
  for (const Vertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
  if (other.vertices.empty()) return;
  const bool wasEmpty = vertices.empty();
  const auto base = static_cast<uint32_t>(vertices.size());
  // Normals follow the inverse transpose so a non-uniform scale keeps them perpendicular.
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
  glm::vec3 lo{0.0f}, hi{0.0f};
  vertices.reserve(vertices.size() + other.vertices.size());
  for (const Vertex& v : other.vertices) {
    Vertex moved = v;
    moved.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
    glm::vec3 n = normalMatrix * v.normal;
    float length = glm::length(n);
    // A normal that comes out with zero length cannot be normalised, so the source normal is kept.
    moved.normal = length > 0.0f ? n / length : v.normal;
    lo = vertices.size() == base ? moved.position : glm::min(lo, moved.position);
    hi = vertices.size() == base ? moved.position : glm::max(hi, moved.position);
    vertices.push_back(moved);
  }
  // Default bounds are a point at the origin; merging with them would stretch a box at 2..3 to
  // 0..3.
  if (wasEmpty)
    bounds = Bounds::FromMinMax(lo, hi);
  else
    bounds.Encapsulate(Bounds::FromMinMax(lo, hi));
  indices.reserve(indices.size() + other.indices.size());
  // With 4 vertices already here, the other mesh's index 2 becomes 6.
  for (uint32_t i : other.indices) indices.push_back(base + i);
  ++version;
}

namespace {

struct Library {
  std::vector<std::unique_ptr<Mesh>> meshes;  // handle id - 1; pointers stay put as it grows
  std::unordered_map<std::string, MeshHandle> byName;
};

Library& TheLibrary() {
  static Library library;
  return library;
}

}  // namespace

MeshHandle MeshLibrary::Add(Mesh mesh) {
  Library& lib = TheLibrary();
  lib.meshes.push_back(std::make_unique<Mesh>(std::move(mesh)));
  // The id is the count after the push: the first mesh gets 1, and 0 stays the empty handle.
  MeshHandle handle{static_cast<uint32_t>(lib.meshes.size())};
  const std::string& name = lib.meshes.back()->name;
  // The first mesh under a name keeps it; a later duplicate is reached by handle only.
  if (!name.empty()) lib.byName.try_emplace(name, handle);
  return handle;
}

Mesh* MeshLibrary::Get(MeshHandle handle) {
  Library& lib = TheLibrary();
  if (!handle || handle.id > lib.meshes.size()) return nullptr;
  return lib.meshes[handle.id - 1].get();
}

MeshHandle MeshLibrary::Find(std::string_view name) {
  Library& lib = TheLibrary();
  auto it = lib.byName.find(std::string(name));
  return it == lib.byName.end() ? MeshHandle{} : it->second;
}

size_t MeshLibrary::Count() { return TheLibrary().meshes.size(); }

}  // namespace lumora
