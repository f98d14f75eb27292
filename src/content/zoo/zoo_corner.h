#pragma once
// The first corner of the zoo: the elephant's enclosure by the keeper's start, the first pad to
// buy, a few floor pads, more enclosure pads, and the boat at the pier.
#include <string>

namespace lumora {

class Scene;
class WorldManager;

void BuildZooCorner(Scene& scene, WorldManager& world);

// One line per placed object, tab-separated: "pad ID TYPE", "enclosure ID SPECIES", "boat ID -".
std::string DescribePlacedObjects(Scene& scene);

}  // namespace lumora
