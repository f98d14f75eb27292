#pragma once
// The walkable mesh as the game sees it (Recast/Detour tiled mesh underneath): areas, the
// nearest walkable point, paths. Surfaces gather floors and rebuild; agents walk it.
#include <glm/glm.hpp>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace lumora {

// Areas: a surface's area is an index (0 to MAX_AREAS - 1), stored on its polygons as the flag
// 1 << area; the game names its own at start-up.
inline constexpr int MAX_AREAS = 16;
inline constexpr int ALL_AREAS = ~0;

struct NavMeshHit {
  glm::vec3 position{0.0f};
  float distance = 0.0f;
  int area = 0;
  bool hit = false;
};

class NavMesh {
 public:
  static void NameArea(int area, std::string_view name);
  static void ClearAreaNames();
  static int GetAreaFromName(std::string_view name);  // -1 for an unknown name
  static int AreaMask(std::initializer_list<std::string_view> names);
  // The nearest point of the active scene's walkable mesh within maxDistance, on the masked
  // areas. Answers without scanning the whole mesh even for a 100-unit radius.
  static bool SamplePosition(glm::vec3 point, NavMeshHit& hit, float maxDistance, int areaMask = ALL_AREAS);
  // The corners of a path; complete is false for a partial path.
  static bool CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask, std::vector<glm::vec3>& corners,
                            bool& complete);
  // True once the active scene has a walkable mesh.
  static bool HasMesh();
};

}  // namespace lumora
