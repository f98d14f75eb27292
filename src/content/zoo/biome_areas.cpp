#include "content/zoo/biome_areas.h"

namespace lumora {

void BuildBiomeArea(Scene&, GameObject*, BiomeType, const std::vector<LandRect>&, uint64_t) {}
void BuildJurassicCorner(Scene&, GameObject*, const std::vector<LandRect>&, uint64_t) {}

}  // namespace lumora
