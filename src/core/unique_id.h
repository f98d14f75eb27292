#pragma once
// A placed object's unique id: its name followed by the squared length of its world position,
// in general format with at most 7 significant digits, always with '.' as the decimal point
// (a device language must never change the keys of a save).
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace lumora {

std::string BuildUniqueId(std::string_view name, glm::vec3 worldPosition);

}  // namespace lumora
