#pragma once
// Scenery props: trees of several kinds, bushes, rocks, flowers, fence segments. Each prop is
// one object with one shadow-casting renderer over a merged mesh shared by all its copies.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/mesh.h"

namespace lumora {

class GameObject;
class Scene;

enum class PropKind { ROUND_TREE, CONE_TREE, PALM_TREE, ACACIA_TREE, BUSH, ROCK, FLOWERS, FENCE };

// The prop object's name.
const char* PropName(PropKind kind);

// The colours a place gives its props.
struct PropStyle {
  std::string name;  // names the meshes
  glm::vec4 foliage{0.0f};
  glm::vec4 foliageLight{0.0f};
  glm::vec4 pine{0.0f};
  glm::vec4 trunk{0.0f};
  glm::vec4 rock{0.0f};
  glm::vec4 fence{0.0f};
  std::vector<glm::vec4> blossoms;
};

MeshHandle PropMesh(PropKind kind, const PropStyle& style);
GameObject* CreateProp(Scene& scene, PropKind kind, const PropStyle& style, GameObject* parent, glm::vec3 position,
                       float yawDegrees, float scale);

}  // namespace lumora
