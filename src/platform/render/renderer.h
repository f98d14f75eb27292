#pragma once
// What a drawn thing shares: its local bounds and whether it is shown. Meshes, materials and
// drawing come with the renderer.
#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace lumora {

// An axis-aligned box.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
  static Bounds FromMinMax(glm::vec3 lo, glm::vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  void Encapsulate(glm::vec3 point);
  void Encapsulate(const Bounds& other);
  bool Contains(glm::vec3 point) const;
};

class Renderer : public Component {
 public:
  Bounds localBounds{glm::vec3(0.0f), glm::vec3(0.5f)};
  // The box around localBounds after the object's transform, in world space.
  Bounds bounds() const;
};

}  // namespace lumora
