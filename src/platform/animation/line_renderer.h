#pragma once
// A polyline drawn as a flat strip of a given width (from startWidth at the first point to
// endWidth at the last). Points are in world space unless useWorldSpace is off, in which case
// they are in the object's own space. The strip is rebuilt in the animation phase when the
// points change (and, in world space, when the object moves).
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/animation/effect_mesh.h"

namespace lumora {

class LineRenderer : public AnimatedComponent {
 public:
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // the direction the strip faces, in the points' space
  bool useWorldSpace = true;

  void SetPositions(std::span<const glm::vec3> points);
  void SetPosition(size_t index, glm::vec3 point);
  void SetPositionCount(size_t count);
  const std::vector<glm::vec3>& GetPositions() const { return positions_; }
  size_t positionCount() const { return positions_.size(); }
  void SetWidth(float width) { startWidth = endWidth = width; }

  // Builds the strip now (it is otherwise built in the animation phase).
  void Rebuild();
  MeshHandle mesh() const { return mesh_.handle(); }

  void OnEnable() override;
  void OnDestroy() override;
  void OnDisable() override;

 protected:
  void Animate(float deltaTime) override;

 private:
  // What the strip was last built from, besides the points.
  struct Look {
    glm::mat4 pose{0.0f};  // the object's, for points in world space
    float startWidth = 0, endWidth = 0;
    glm::vec4 startColor{0.0f}, endColor{0.0f};
    glm::vec3 normal{0.0f};
    bool operator==(const Look&) const = default;
  };
  Look CurrentLook() const;

  std::vector<glm::vec3> positions_;
  bool dirty_ = true;
  Look built_;
  bool hidRenderer_ = false;
  EffectMesh mesh_;
};

}  // namespace lumora
