#pragma once
// A named material record: a colour that tints the mesh's vertex colours, and an optional
// picture. Renderers hold a list of them, which can be swapped (visitor looks, floor reskin).
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/resources.h"

namespace lumora {

struct Material {
  std::string name;
  glm::vec4 color{1.0f};
  Picture texture;  // empty: none
};

}  // namespace lumora
