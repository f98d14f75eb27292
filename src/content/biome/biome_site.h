#pragma once
// Where things stand on a hunting biome's island: the keeper's start, the helicopter's pad and
// the four zones of spawn points. The landscape keeps these spots clear of scenery.
#include <array>
#include <glm/glm.hpp>

#include "core/resource_type.h"

namespace lumora {

struct BiomeSite {
  glm::vec3 keeperStart{0.0f};
  glm::vec3 helicopterPad{0.0f};     // the pad's centre on the ground
  float helicopterYaw = 0.0f;        // degrees about y; the nose faces +z at 0
  std::array<glm::vec3, 4> zones{};  // each zone's centre on the ground
};

// The biome's site; SceneType::ZOO has none and gives the savanna's.
const BiomeSite& BiomeSiteOf(SceneType biome);

// Spawn points of a zone lie on a line through its centre, this far apart.
inline constexpr float SPAWN_POINT_SPACING = 3.0f;
inline constexpr int SPAWN_POINTS_PER_ZONE = 3;
// Ground kept free of scenery round the pad and round each zone's centre.
inline constexpr float HELICOPTER_PAD_CLEARANCE = 6.0f;
inline constexpr float SPAWN_ZONE_CLEARANCE = 5.5f;

}  // namespace lumora
