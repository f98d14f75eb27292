#include "content/biome/biome_site.h"

namespace lumora {
namespace {

constexpr float GROUND = 1.0f;

// The keeper lands on the south side of the island and looks north over the play area: the
// pad just ahead of the start, the four zones ahead of it, 17 to 22 units away, spread from west to
// east. mirror swaps west and east, so the biomes do not all open the same way.
BiomeSite MakeSite(bool mirror, float shift) {
  const float s = mirror ? -1.0f : 1.0f;
  BiomeSite site;
  site.keeperStart = {s * shift, GROUND, -20.0f};
  // A little ahead of the keeper and to one side, in full view from the start, seen side on.
  site.helicopterPad = {s * (shift - 3.0f), GROUND, -15.0f};
  site.helicopterYaw = s * 120.0f;
  // Two zones in the first view, ahead and to the right of the keeper, and two further out to
  // either side, so the first animals are seen at once and the rest wait to be found.
  site.zones = {glm::vec3{s * -15.0f, GROUND, -7.0f}, glm::vec3{s * 14.0f, GROUND, -9.0f},
                glm::vec3{s * 1.5f, GROUND, -10.5f}, glm::vec3{s * 9.0f, GROUND, -13.0f}};
  for (glm::vec3& zone : site.zones) zone.x += s * shift;
  return site;
}

}  // namespace

const BiomeSite& BiomeSiteOf(SceneType biome) {
  static const std::array<BiomeSite, 5> SITES = {MakeSite(false, 0.0f), MakeSite(true, 1.0f), MakeSite(false, 2.0f),
                                                 MakeSite(true, 0.0f), MakeSite(false, -1.0f)};
  int index = static_cast<int>(biome) - static_cast<int>(SceneType::SAVANA);
  if (index < 0 || index >= static_cast<int>(SITES.size())) index = 0;
  return SITES[index];
}

}  // namespace lumora
