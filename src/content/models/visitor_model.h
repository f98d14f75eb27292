#pragma once
// A zoo visitor: a small figure whose shirt colour is its body's material, so a look can be
// changed by swapping materials.
#include <glm/glm.hpp>

namespace lumora {

class GameObject;
class Scene;

struct VisitorLook {
  glm::vec4 shirt{0.95f, 0.35f, 0.35f, 1.0f};
  int hair = 0;      // a hair style, taken modulo the styles there are
  float size = 1.0f; // uniform scale of the figure
};

// "Visitor" with a "Model" child holding "Body", "Head" and "Legs".
GameObject* BuildVisitor(Scene& scene, const VisitorLook& look);
// The default look, usable as an object template.
GameObject* VisitorTemplate(Scene& scene);

}  // namespace lumora
