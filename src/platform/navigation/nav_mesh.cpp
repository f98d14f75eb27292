/*
 * Holds the table of area names and forwards mesh queries to the active NavigationSystem. Without
 * an active system the queries answer false, and those with output arguments have reset them
 * first, so no caller reads an earlier call's result.
 */
#include "platform/navigation/nav_mesh.h"

#include <array>
#include <string>

#include "platform/navigation/navigation_system.h"

namespace lumora {
namespace {
std::array<std::string, MAX_AREAS>& AreaNames() {
  static std::array<std::string, MAX_AREAS> names;
  return names;
}
}  // namespace

void NavMesh::NameArea(int area, std::string_view name) {
  if (area >= 0 && area < MAX_AREAS) AreaNames()[static_cast<size_t>(area)] = std::string(name);
}

void NavMesh::ClearAreaNames() { AreaNames().fill({}); }

int NavMesh::GetAreaFromName(std::string_view name) {
  // Unnamed areas hold an empty string, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (size_t i = 0; i < AreaNames().size(); ++i)
    if (AreaNames()[i] == name) return static_cast<int>(i);
  return -1;
}

int NavMesh::AreaMask(std::initializer_list<std::string_view> names) {
  // Unknown names add no bit: names of areas 0 and 2 with one unknown give 1 | 4 = 5, and no known
  // name at all gives 0.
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
