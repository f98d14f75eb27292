#pragma once
// The zoo's pad templates. A pad fills one 8 x 8 cell of the 8-unit grid, centred on its own
// local (1, 0, 0). Its tree:
//   Pad (Platform, trigger over the cell)
//     Canvas        world-space price display
//     LockerCanvas  lock sign (enclosure pads), hidden until a check shows it
//     Floor         (Animation "Bought"), always shown itself
//       Placeholder the for-sale look, stood on through a "Walkable" collider, no mesh source
//       Ground      hidden until bought: the floor tile, a walkable-mesh source and its collider
//       Enclosure   hidden until bought (enclosure pads): pen, feeder, money table, signs, spawns
//     Waypoint      (enclosure pads) where the keeper is put at purchase
// A hidden pad root hides everything; a for-sale pad shows only its Placeholder and price.
#include <glm/glm.hpp>
#include <string>

#include "core/resource_type.h"
#include "world/platform.h"

namespace lumora {

class GameObject;
class Scene;

struct PadLayout {
  std::string name;
  glm::vec2 cell{0.0f};  // the cell's centre, x and z
  PLATFORM_TYPE type = PLATFORM_TYPE::DEFAULT;
  ResourceType species = ResourceType::ELEPHANT;  // enclosure pads
  bool defaultActive = false;
  bool forcedPrice = false;
  int initialCost = 0;
};

inline constexpr float PAD_CELL_SIZE = 8.0f;

// Builds the pad under parent and fixes the unique ids of the pad and its enclosure from their
// resting positions.
Platform* BuildPad(Scene& scene, GameObject* parent, const PadLayout& layout);

}  // namespace lumora
