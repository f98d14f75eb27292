#pragma once
// A point drawn uniformly inside the unit sphere from the run's seeded generator (rejection:
// about two draws of three numbers on average).
#include <glm/glm.hpp>

#include "platform/engine/random.h"

namespace lumora {

inline glm::vec3 InsideUnitSphere() {
  for (;;) {
    glm::vec3 p(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace lumora
