#include "content/biome/biome_site.h"

#include <cmath>

namespace lumora {
namespace {

constexpr float GROUND = 1.0f;
constexpr float ZONE_DISTANCE = 18.0f;

BiomeSite MakeSite() {
  BiomeSite site;
  site.helicopterPad = {0.0f, GROUND, -10.0f};
  site.keeperStart = {0.0f, GROUND, -4.0f};
  for (int z = 0; z < 4; ++z) {
    float angle = glm::radians(45.0f + 90.0f * static_cast<float>(z));
    site.zones[z] = {std::cos(angle) * ZONE_DISTANCE, GROUND, std::sin(angle) * ZONE_DISTANCE};
  }
  return site;
}

}  // namespace

const BiomeSite& BiomeSiteOf(SceneType biome) {
  static const std::array<BiomeSite, 5> SITES = {MakeSite(), MakeSite(), MakeSite(), MakeSite(), MakeSite()};
  int index = static_cast<int>(biome) - static_cast<int>(SceneType::SAVANA);
  if (index < 0 || index >= static_cast<int>(SITES.size())) index = 0;
  return SITES[index];
}

}  // namespace lumora
