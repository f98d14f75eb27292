/*
 * Copies the mesh's stored bounds; an unknown handle leaves localBounds unchanged.
 */
#include "platform/render/mesh_renderer.h"

namespace lumora {

void MeshRenderer::SyncBounds() {
  if (const Mesh* m = MeshLibrary::Get(mesh)) localBounds = m->bounds;
}

}  // namespace lumora
