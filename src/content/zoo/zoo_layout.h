#pragma once
// The zoo's layout: the plaza and the boulevard down to the pier, owned from the start; an
// enclosure pad for every hunted species, each standing alone among floor pads so that the
// floors around it make it buyable; the biome areas in the island's free corners; the boat.
// Prices follow from distance to the middle, so the layout is the zoo's economy: the savanna
// rings the plaza, the forest, jungle and arctic lie further out, the dinosaurs farthest.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "content/zoo/pads.h"
#include "core/resource_type.h"
#include "platform/engine/component.h"

namespace lumora {

class Scene;
class WorldManager;

struct EnclosureSpot {
  glm::ivec2 cell;  // in cells of PAD_CELL_SIZE units; the cell's centre is cell * PAD_CELL_SIZE
  ResourceType species;
};

// Every enclosure of the zoo, in the order a player meets them.
const std::vector<EnclosureSpot>& ZooEnclosureSpots();

// True on the zoo's ground (its pads, the plaza and the boulevard), with a unit's margin.
bool IsZooGround(glm::vec2 xz);
// True on the zoo's ground or a biome area: scenery keeps off.
bool IsZooLand(glm::vec2 xz);

// Where the boulevard meets the pier, on the south shore.
inline constexpr float BOULEVARD_SOUTH_END = -60.0f;

void BuildZooLayout(Scene& scene, WorldManager& world);

// One line per placed object, tab-separated: "pad ID TYPE", "enclosure ID SPECIES", "boat ID -".
std::string DescribePlacedObjects(Scene& scene);

// Shows each biome's area as far as the player has opened it: once before the world manager
// is initialised and again after each purchase, so an area appears with its first enclosure.
class ZooBiomeAreas : public Component {
 public:
  void Start() override;
};

}  // namespace lumora
