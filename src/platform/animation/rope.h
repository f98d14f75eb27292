#pragma once
// A hanging rope: a chain of points moved by Verlet integration under gravity, held at their
// spacing by distance constraints solved a few times a frame, drawn through the object's line
// renderer (world space). Each end may be attached to an object, which pins it there; a free
// end hangs. The chain is laid out straight between its ends on its first step, and its
// length is `length`, or the distance between the ends at that moment when it is 0.
#include <glm/glm.hpp>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/engine/object.h"

namespace lumora {

class GameObject;
class LineRenderer;

// One end of a rope and what holds it: the anchor's world position plus an offset in the
// anchor's own space.
struct RopeAttachment {
  Ref<GameObject> anchor;
  glm::vec3 offset{0.0f};

  void Attach(GameObject* to, glm::vec3 localOffset = glm::vec3(0.0f)) {
    anchor = to;
    offset = localOffset;
  }
  bool attached() const { return anchor.Get() != nullptr; }
};

class Rope : public AnimatedComponent {
 public:
  int pointCount = 16;  // at least 2
  float length = 0.0f;  // 0: the distance between the ends when the rope is laid out
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  int iterations = 10;    // constraint passes a step
  float damping = 0.98f;  // the share of its velocity a point keeps each step
  float width = 0.04f;

  RopeAttachment startAttachment;
  RopeAttachment endAttachment;

  // Points in world space, from the start to the end (empty before the first step).
  const std::vector<glm::vec3>& GetPositions() const { return points_; }
  // The length along the points.
  float CurrentLength() const;
  // Lays the chain out again on the next step (after a jump of its anchors).
  void Reset() { points_.clear(); }

  void Awake() override;

 protected:
  void Animate(float deltaTime) override;

 private:
  void LayOut();
  void Pin();
  void Solve();

  std::vector<glm::vec3> points_;
  std::vector<glm::vec3> previous_;
  float restLength_ = 0.0f;
  Ref<LineRenderer> line_;
};

}  // namespace lumora
