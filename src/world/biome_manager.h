#pragma once
// Which species belong to which biome, and whether a biome is open. Nothing is stored here:
// a biome's state is read from the species unlock flags each time.
#include <span>

#include "core/resource_type.h"

namespace lumora {

struct BiomeManager {
  // The species of a biome in their fixed order; empty for a biome without a list.
  static std::span<const ResourceType> SpeciesOf(BiomeType biome);
  static bool IsOfGivenBiome(ResourceType species, BiomeType biome);
  // Some species of the biome has a non-zero flag.
  static bool IsBiomeUnlocked(BiomeType biome);
  // Unlocked, and some species of its list has its flag present: its hunting scene can be reached.
  static bool IsBiomeTravelUnlocked(BiomeType biome);
  // How many species have a non-zero flag, that is how many enclosures were activated.
  static int GetNumberOfEnclosuresUnlocked();
};

}  // namespace lumora
