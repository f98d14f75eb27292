#pragma once
// The zoo's pad templates. A pad fills one 8 x 8 cell of the 8-unit grid, centred on its own
// local (1, 0, 0). Its tree:
//   Pad (Platform, trigger over the cell)
//     Canvas        world-space price display
//     LockerCanvas  lock sign (enclosure pads), hidden until a check shows it
//     Floor         (Animation "Bought"), always shown itself
//       Placeholder the for-sale look, stood on through a "Walkable" collider, no mesh source
//       Ground      hidden until bought: the floor tile, a walkable-mesh source and its collider,
//                   the visitors' path strips ("Path" area) and the floor's dressing
//       Enclosure   hidden until bought (enclosure pads): pen, the gate's mat, feeder, money table,
//                   signs, spawns
//     Waypoint      (enclosure pads) where the keeper is put at purchase
// A hidden pad root hides everything; a for-sale pad shows only its Placeholder and price.
// An enclosure pad is turned by its yaw so that its front (the cell's local +z side, where the
// pen's trigger, the waypoint and the money table stand) faces the walkway it opens onto; its
// pen is closed on all four sides.
#include <glm/glm.hpp>
#include <string>

#include "core/resource_type.h"
#include "world/platform.h"

namespace lumora {

class GameObject;
class Scene;
class UIEnclosManager;

struct PadLayout {
  std::string name;
  glm::vec2 cell{0.0f};  // the cell's centre, x and z
  PLATFORM_TYPE type = PLATFORM_TYPE::DEFAULT;
  ResourceType species = ResourceType::ELEPHANT;  // enclosure pads
  bool defaultActive = false;
  bool forcedPrice = false;
  int initialCost = 0;
  BiomeType biome = BiomeType::SAVANA;  // the floor's and the pen's look
  float yaw = 0.0f;                     // degrees about +y, a multiple of 90
};

// The pad grid's cell: every pad's floor fills one, centred on the pad's own centre.
inline constexpr float PAD_CELL_SIZE = 8.0f;

// Builds the pad under parent and fixes the unique ids of the pad and its enclosure from their
// resting positions. An enclosure's panel is enclosPanel when the caller has found it (once for
// all its pads: a search after each pad added goes through the whole grown tree again), or the
// scene's, looked up.
Platform* BuildPad(Scene& scene, GameObject* parent, const PadLayout& layout, UIEnclosManager* enclosPanel = nullptr);

// A bought floor's tile with its path cross, for ground that is owned from the start (the
// plaza and the boulevard): a walkable-mesh source with its collider, dressed like a pad's.
GameObject* BuildFixedFloor(Scene& scene, GameObject* parent, const std::string& name, glm::vec2 cell, BiomeType biome,
                            uint64_t seed);

}  // namespace lumora
