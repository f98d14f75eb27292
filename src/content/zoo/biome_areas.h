#pragma once
// The zoo's decorative biome areas: themed ground, fences, plants and rocks on the free land
// beside each biome's enclosures. Each area hangs under its holder; everything in it carries a
// "Reveal" animation that the world manager starts when the area opens during play (an area
// shown as the zoo comes up, on the first visit of a run or back from a hunt, stands as built).
//
// An area is one object, named after its biome ("SavanaArea", ..., "JurassicArea"), whose
// children are its pieces: ground patches, fence segments, plants, rocks. Each piece's own
// Animation plays "Reveal" by default (a pop from nothing, past full size, back to full size);
// a plant that sways or a puff of smoke does so on a child part with a looping animation of
// its own, which starts whenever the part is shown. Pieces are scenery only: no colliders, no
// walkable ground, nothing the walkable mesh reads.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "core/resource_type.h"

namespace lumora {

class GameObject;
class Scene;
struct IslandStyle;

inline constexpr const char* REVEAL_CLIP = "Reveal";

// A rectangle of free land in world x and z.
struct LandRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
};

void BuildBiomeArea(Scene& scene, GameObject* holder, BiomeType biome, const std::vector<LandRect>& land,
                    uint64_t seed);

// The far corner of the dinosaurs' enclosures: volcanic rocks, ferns and a smoking cone,
// always shown.
void BuildJurassicCorner(Scene& scene, GameObject* parent, const std::vector<LandRect>& land, uint64_t seed);

// The same on a given island (the two above use the zoo's); they return the area's object.
// Pieces keep inside the land and inside the island's grass edge, clear of one another.
GameObject* BuildBiomeArea(Scene& scene, GameObject* holder, BiomeType biome, const std::vector<LandRect>& land,
                           uint64_t seed, const IslandStyle& island);
GameObject* BuildJurassicCorner(Scene& scene, GameObject* parent, const std::vector<LandRect>& land, uint64_t seed,
                                const IslandStyle& island);

}  // namespace lumora
