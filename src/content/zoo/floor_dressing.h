#pragma once
// The look of a bought floor. A floor pad takes one of five themes from its cell in the zoo's
// grid (a garden, a pond, a playground, a snack kiosk or a rest square), so that neighbouring
// floors differ and every run looks the same; a decoration pad is a small garden round a
// fountain or a statue. A garden's paths run round a roundabout with a planted island, a rest
// square's and a decoration pad's meet on a widened paved square, the others cross straight. Dressing hangs under the
// floor's "Ground" object, whose origin is the cell's centre at grass height (the tile's top stands at FLOOR_TOP). It
// stays within the cell, keeps clear of the cell's path cross and of the points where neighbouring pads test the
// ground, and is walked through (no ground collider, no walkable-mesh source).
#include <cstdint>
#include <glm/glm.hpp>

#include "core/resource_type.h"
#include "world/platform.h"

namespace lumora {

class GameObject;
class Scene;

inline constexpr float FLOOR_TOP = 0.08f;
// The visitors' path cross of a floor: strips of this half width along both axes.
inline constexpr float FLOOR_PATH_HALF_WIDTH = 1.0f;

// A garden's roundabout: a ring path between these radii round its island, and the four arms
// running in from the edges as far as FLOOR_RING_ARM_END from the centre (their corners end
// inside the ring).
inline constexpr float FLOOR_RING_INNER = 1.45f;
inline constexpr float FLOOR_RING_OUTER = 2.35f;
inline constexpr float FLOOR_RING_ARM_END = 1.75f;
// The paved square at a rest square's or a decoration pad's crossing, its kerb included.
inline constexpr float FLOOR_SQUARE_RADIUS = 2.3f;

// STRAIGHT is the bare cross of the plaza and the boulevard; a floor pad's CROSS rounds its
// inner corners off.
enum class FloorPaths { STRAIGHT, CROSS, ROUNDABOUT, SQUARE };

enum class FloorTheme { GARDEN, POND, PLAYGROUND, KIOSK, REST_SQUARE };
inline constexpr int FLOOR_THEME_COUNT = 5;

const char* FloorThemeName(FloorTheme theme);
// The theme of the floor pad at a cell of the zoo's grid (cell centres PAD_CELL_SIZE apart).
FloorTheme FloorThemeAt(glm::ivec2 cell);
// The paths a floor pad lays: decoration pads and rest squares a paved square, gardens a
// roundabout, the rest a cross with rounded corners.
FloorPaths FloorPathsOf(PLATFORM_TYPE type, glm::ivec2 cell);
// The grid cell whose centre is nearest a world position.
glm::ivec2 FloorCellOf(glm::vec3 position);

// Dresses a floor whose "Ground" already stands at its cell, with its paths laid: every piece is
// a direct child of the ground, and a ring path ("PathRing") gets its island planted. The seed varies a floor's
// arrangement within its theme.
void DressFloor(Scene& scene, GameObject* ground, PLATFORM_TYPE type, BiomeType biome, uint64_t seed);

}  // namespace lumora
