#pragma once
// A ribbon left behind a moving object: a point is dropped each time the object has moved
// minVertexDistance since the last one, each point lives `time` seconds, and the ribbon
// narrows and fades from the object back to its oldest point. Showing the object again starts
// a fresh trail, so it never streaks from where it was last seen.
#include <glm/glm.hpp>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/animation/effect_mesh.h"

namespace lumora {

class TrailRenderer : public AnimatedComponent {
 public:
  float time = 0.5f;  // seconds a point lives
  float minVertexDistance = 0.1f;
  float startWidth = 0.4f;  // at the object
  float endWidth = 0.0f;    // at the oldest point
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // world direction the ribbon faces
  bool emitting = true;

  void Clear();
  // Points of the ribbon in world space, newest first, including the object's own position.
  std::vector<glm::vec3> GetPositions() const;
  size_t positionCount() const;
  MeshHandle mesh() const { return mesh_.handle(); }

  void OnEnable() override;
  void OnDestroy() override;
  void OnDisable() override;

 protected:
  void Animate(float deltaTime) override;

 private:
  struct Point {
    glm::vec3 position;
    float age;
  };
  std::vector<Point> Ribbon() const;  // newest first, the object's own position at its head
  void Rebuild();

  std::vector<Point> points_;  // oldest first
  bool hidRenderer_ = false;
  EffectMesh mesh_;
};

}  // namespace lumora
