#pragma once
// Draws a mesh at its object's transform with its first material's tint. Headless runs keep
// all of this state and draw nothing.
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace lumora {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshHandle m, Material material) : mesh(m), materials{std::move(material)} { SyncBounds(); }

  MeshHandle mesh;
  std::vector<Material> materials;
  bool castShadow = true;  // a soft round shadow on the ground beneath

  void SetMesh(MeshHandle m) {
    mesh = m;
    SyncBounds();
  }
  void SyncBounds();
};

}  // namespace lumora
