#include "platform/navigation/nav_mesh.h"

#include <array>

#include "platform/navigation/navigation_system.h"

namespace lumora {
namespace {
constexpr std::array<std::string_view, 3> AREA_NAMES = {"Walkable", "Path", "VisitorOnly"};
}

int NavMesh::GetAreaFromName(std::string_view name) {
  for (size_t i = 0; i < AREA_NAMES.size(); ++i)
    if (AREA_NAMES[i] == name) return static_cast<int>(i);
  return -1;
}

int NavMesh::AreaMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view n : names)
    if (int area = GetAreaFromName(n); area >= 0) mask |= 1 << area;
  return mask;
}

bool NavMesh::SamplePosition(glm::vec3 point, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = {};
  NavigationSystem* system = NavigationSystem::Active();
  return system && system->SamplePosition(point, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask, std::vector<glm::vec3>& corners,
                            bool& complete) {
  corners.clear();
  complete = false;
  NavigationSystem* system = NavigationSystem::Active();
  return system && system->CalculatePath(from, to, areaMask, corners, complete);
}

bool NavMesh::HasMesh() {
  NavigationSystem* system = NavigationSystem::Active();
  return system && system->HasMesh();
}

}  // namespace lumora
