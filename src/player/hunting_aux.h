#pragma once
// Small pieces of the hunting scenes beside the hunt itself: the throw arc, the rope set
// between two objects, and two markers.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class GameObject;
class LineRenderer;
class Rope;

// Draws a throw's arc from `start` to this object through the object's line renderer while
// `active` is set, and hides the line otherwise. Point i of N = lineSegment (i = 0 .. N - 1)
// lies at the fraction f = i / N of the way across, raised so the arc leaves S rising:
//   x, z = S + (T - S) * f,   y = S.y + sin(90 - 90 f degrees) * |T - S| * f.
class ThrowPreview : public Component {
 public:
  bool active = false;
  int lineSegment = 20;
  Ref<GameObject> start;  // set in the scene

  // The arc's points for these ends (world space).
  static std::vector<glm::vec3> ArcPoints(glm::vec3 from, glm::vec3 to, int segments);
  // The line's current points.
  const std::vector<glm::vec3>& GetPositions() const;

  void Awake() override;
  void Update() override;

 private:
  Ref<LineRenderer> line_;
};

// Sets a rope between two objects: its start on startAnchor, its end on endAnchor.
class RopeInitializer : public Component {
 public:
  Ref<Rope> rope;  // set in the scene; the rope on this object when unset

  void Initialize(GameObject* startAnchor, GameObject* endAnchor);
};

// Markers the hunting scenes carry; they do nothing.
class Lasso : public Component {};
class TargetController : public Component {};

}  // namespace lumora
