#pragma once
// Meshes are CPU data owned by the mesh library and named by a handle; the renderer uploads
// them once (and again when their version changes). Flat-shaded low-poly: each face has its
// own vertices, so normals and colours are per face.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/renderer.h"

namespace lumora {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec4 color{1.0f};
};

struct Mesh {
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // triangles
  uint32_t version = 0;           // bump after changing the data
  Bounds bounds;                  // RecomputeBounds() after building

  void RecomputeBounds();
  // Appends another mesh moved by a transform (normals rotated), keeping its colours.
  void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));
};

struct MeshHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const MeshHandle&) const = default;
};

class MeshLibrary {
 public:
  static MeshHandle Add(Mesh mesh);
  static Mesh* Get(MeshHandle handle);  // nullptr for an empty or unknown handle
  static MeshHandle Find(std::string_view name);
  static size_t Count();
};

}  // namespace lumora
