/*
 * Holds a constant species table for each land biome and decides whether a biome is open by
 * reading the integer setting stored under a species' name. The membership test searches one
 * table, and the unlock test runs it over the whole resource enum. The enclosure flags come from
 * Platform::ActivatePlatform, which writes 1 for an enclosure's species.
 */
#include "world/biome_manager.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/engine/engine.h"
#include "platform/store/stored_settings.h"

namespace lumora {
namespace {

using R = ResourceType;
constexpr std::array SAVANA_SPECIES{R::CAMEL, R::CROCODILE, R::ELEPHANT, R::GIRAFFE, R::LION, R::RHINOCEROS};
constexpr std::array FOREST_SPECIES{R::BEAR, R::WOLF, R::DEER, R::HORSE, R::BOAR};
constexpr std::array ARCTIC_SPECIES{R::PENGUIN, R::POLARBEAR, R::ARCTICWOLF};
constexpr std::array JUNGLE_SPECIES{R::CHIMPANZEE, R::GORILLA, R::TIGER, R::SNAKE, R::PANTHER};
constexpr std::array JURASSIC_SPECIES{R::TREX, R::TRICERATOPS, R::VELOCIRAPTOR, R::STEGOSAURUS};

// A species whose flag was never stored reads as 0, the same as locked.
int FlagOf(ResourceType type) { return Settings().GetInt(std::string(NameOf(type)), 0); }

}  // namespace

std::span<const ResourceType> BiomeManager::SpeciesOf(BiomeType biome) {
  switch (biome) {
    case BiomeType::SAVANA: return SAVANA_SPECIES;
    case BiomeType::FOREST: return FOREST_SPECIES;
    case BiomeType::ARCTIC: return ARCTIC_SPECIES;
    case BiomeType::JUNGLE: return JUNGLE_SPECIES;
    case BiomeType::JURASSIC: return JURASSIC_SPECIES;
    // These two have no table: the span is empty, so both unlock tests below return false for
    // them.
    case BiomeType::WATER:
    case BiomeType::FARM: break;
  }
  return {};
}

bool BiomeManager::IsOfGivenBiome(ResourceType species, BiomeType biome) {
  auto list = SpeciesOf(biome);
  return std::find(list.begin(), list.end(), species) != list.end();
}

bool BiomeManager::IsBiomeUnlocked(BiomeType biome) {
  for (int i = 0; i < RESOURCE_TYPE_COUNT; ++i) {
    auto type = static_cast<ResourceType>(i);
    if (IsOfGivenBiome(type, biome) && FlagOf(type) != 0) return true;
  }
  return false;
}

bool BiomeManager::IsBiomeTravelUnlocked(BiomeType biome) {
  if (!IsBiomeUnlocked(biome)) return false;
  for (ResourceType type : SpeciesOf(biome))
    if (Settings().HasKey(std::string(NameOf(type)))) return true;
  return false;
}

int BiomeManager::GetNumberOfEnclosuresUnlocked() {
  int count = 0;
  // Walks the enum instead of the tables, so a type outside them counts too if its flag is
  // non-zero.
  for (int i = 0; i < RESOURCE_TYPE_COUNT; ++i)
    if (FlagOf(static_cast<ResourceType>(i)) != 0) ++count;
  return count;
}

}  // namespace lumora
