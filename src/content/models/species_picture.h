#pragma once
// The species' pictures ("AnimalSprites/lion"): each animal's head and shoulders, drawn from
// its model on the CPU (no GL context needed, so headless runs have them too), seen three
// quarters from the front in the world's light, on a transparent ground with a soft dark
// outline so it reads on any panel. A species without a model keeps the name token.
#include <cstdint>
#include <vector>

#include "core/resource_type.h"

namespace lumora {

inline constexpr int SPECIES_PICTURE_SIZE = 128;

// The portrait of `species`, size x size RGBA8 (straight alpha, rows from the top); empty for
// GOLD, which has no model.
std::vector<uint8_t> RenderSpeciesPicture(ResourceType species, int size = SPECIES_PICTURE_SIZE);

// Registers "AnimalSprites/<name>" for every species and gives each its portrait (those that
// have pixels already are left as they are).
void RegisterSpeciesPictures();

}  // namespace lumora
