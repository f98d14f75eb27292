#pragma once
// Geometry that an effect rebuilds as it runs (particles, trails, lines), kept in the mesh
// library and shown by a MeshRenderer on the effect's object. The library never forgets a
// mesh, so an effect hands its mesh back when it goes and the next effect reuses it.
#include <glm/glm.hpp>
#include <span>
#include <string_view>

#include "platform/render/mesh.h"

namespace lumora {

class Component;
class MeshRenderer;

class EffectMesh {
 public:
  EffectMesh() = default;
  ~EffectMesh();
  EffectMesh(const EffectMesh&) = delete;
  EffectMesh& operator=(const EffectMesh&) = delete;

  // The mesh emptied for a rebuild (taken from the library on first use).
  Mesh& Begin(std::string_view name);
  // After a rebuild: a new version for the renderer, fresh bounds; shows it on owner's object.
  void End(Component& owner);

  // Hands the mesh back, taking it off the owner's renderer (from the effect's OnDestroy).
  void Release(Component& owner);

  MeshHandle handle() const { return handle_; }
  const Mesh* mesh() const { return MeshLibrary::Get(handle_); }

 private:
  MeshHandle handle_;
};

// A flat strip through the points, widths[i] wide at point i, facing `normal` where it can
// (a segment along the normal turns the strip about the segment). Two vertices a point. The
// strip is laid out in the points' space and then moved into the mesh's by toMesh.
void AppendRibbon(Mesh& mesh, std::span<const glm::vec3> points, std::span<const float> widths,
                  std::span<const glm::vec4> colors, glm::vec3 normal, const glm::mat4& toMesh = glm::mat4(1.0f));

}  // namespace lumora
