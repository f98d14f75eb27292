#pragma once
// What the walkable mesh is built from. A NavMeshSource marks its object's mesh (in world
// space) as floor of one area; a NavMeshObstacleBox cuts a solid footprint out of the floor; a
// NavMeshSurface gathers the active sources and obstacles among its descendants. An inactive
// object is no source: an unbought pad's hidden floor is not walkable.
#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/navigation_system.h"

namespace lumora {

// Needs a MeshRenderer on the same object.
class NavMeshSource final : public Component {
 public:
  NavMeshSource() = default;
  explicit NavMeshSource(int a) : area(a) {}
  int area = 0;  // the first area, the game's own ground
};

class NavMeshObstacleBox final : public Component {
 public:
  NavMeshObstacleBox() = default;
  NavMeshObstacleBox(glm::vec3 c, glm::vec3 s) : center(c), size(s) {}
  glm::vec3 center{0.0f};  // local
  glm::vec3 size{1.0f};
};

class NavMeshSurface : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // Starts an asynchronous rebuild from the current floors; poll isDone() once a frame.
  NavMeshRebuild UpdateNavMesh();
};

}  // namespace lumora
