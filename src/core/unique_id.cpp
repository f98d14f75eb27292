#include "core/unique_id.h"

#include <fmt/format.h>

namespace lumora {

std::string BuildUniqueId(std::string_view name, glm::vec3 p) {
  float squared = p.x * p.x + p.y * p.y + p.z * p.z;
  // fmt never uses the global locale unless asked ('L'), so this is the C locale's form.
  return fmt::format("{}{:.7g}", name, squared);
}

}  // namespace lumora
