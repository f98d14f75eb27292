#pragma once
// A white cube of the given side in the mesh library, made once per name: a body for the
// colliders and renderers of small test scenes.
#include <string>
#include <utility>

#include "platform/render/mesh.h"
#include "platform/render/shapes.h"

namespace lumora::test {

inline MeshHandle TestBox(const std::string& name, float side) {
  if (MeshHandle found = MeshLibrary::Find(name); MeshLibrary::Get(found)) return found;
  Mesh m = shapes::Box(glm::vec3(side), glm::vec4(1.0f));
  m.name = name;
  m.RecomputeBounds();
  return MeshLibrary::Add(std::move(m));
}

}  // namespace lumora::test
