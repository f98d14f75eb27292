#include "content/zoo/floor_dressing.h"

namespace lumora {

void DressFloor(Scene&, GameObject*, PLATFORM_TYPE, BiomeType, uint64_t) {}

}  // namespace lumora
