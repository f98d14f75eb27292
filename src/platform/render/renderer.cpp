/*
 * Box arithmetic, and the world-space box of a renderer. Boxes are stored as centre and extents,
 * so growing one goes through its min and max corners.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/engine/game_object.h"

namespace lumora {

void Bounds::Encapsulate(glm::vec3 point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

// Points on the faces count as inside.
bool Bounds::Contains(glm::vec3 p) const {
  glm::vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

Bounds Renderer::bounds() const {
  glm::mat4 m = transform().localToWorldMatrix();
  glm::vec3 lo = localBounds.min(), hi = localBounds.max();
  // Corner 0 seeds the box, so the origin is not drawn in.
  Bounds world = Bounds::FromMinMax(glm::vec3(m * glm::vec4(lo, 1.0f)), glm::vec3(m * glm::vec4(lo, 1.0f)));
  for (int i = 1; i < 8; ++i) {
    // Each bit of i picks one axis: 5 gives hi.x, lo.y, hi.z.
    glm::vec3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    world.Encapsulate(glm::vec3(m * glm::vec4(corner, 1.0f)));
  }
  return world;
}

}  // namespace lumora
