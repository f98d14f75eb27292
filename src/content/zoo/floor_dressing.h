#pragma once
// The look of a bought floor: planters, flower beds, lamps and benches on a floor pad; a small
// garden on a decoration pad. Dressing hangs under the floor's "Ground" object, whose origin is
// the cell's centre at grass height (the tile's top stands at FLOOR_TOP). It stays within the
// cell, keeps clear of the cell's path cross and of the points where neighbouring pads test
// the ground, and is walked through (no ground collider, no walkable-mesh source).
#include <cstdint>

#include "core/resource_type.h"
#include "world/platform.h"

namespace lumora {

class GameObject;
class Scene;

inline constexpr float FLOOR_TOP = 0.08f;
// The visitors' path cross of a floor: strips of this half width along both axes.
inline constexpr float FLOOR_PATH_HALF_WIDTH = 1.0f;

void DressFloor(Scene& scene, GameObject* ground, PLATFORM_TYPE type, BiomeType biome, uint64_t seed);

}  // namespace lumora
