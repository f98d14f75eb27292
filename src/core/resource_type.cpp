/*
 * Turns the game's enumerations into their exact names by indexed tables, maps a hunting scene to
 * its biome and lists the resource types. The tables and the list both rest on enum values that
 * run from 0 without gaps.
 */
#include "core/resource_type.h"

namespace lumora {
namespace {
// The position is the enum value, so POLARBEAR = 15 must stay at index 15. A name inserted or
// moved here without the enum would change which stored keys a type reads and writes.
constexpr std::array<std::string_view, RESOURCE_TYPE_COUNT> RESOURCE_NAMES = {
    "GOLD",        "ELEPHANT",  "GIRAFFE",     "GORILLA",     "CROCODILE", "TIGER", "BEAR",
    "COW",         "DEER",      "HORSE",       "WOLF",        "LION",      "CAMEL", "BOAR",
    "PENGUIN",     "POLARBEAR", "ARCTICWOLF",  "CHIMPANZEE",  "PANTHER",   "SNAKE", "RHINOCEROS",
    "STEGOSAURUS", "TREX",      "TRICERATOPS", "VELOCIRAPTOR"};
constexpr std::array<std::string_view, BIOME_TYPE_COUNT> BIOME_NAMES = {"SAVANA", "FOREST", "ARCTIC",  "JUNGLE",
                                                                        "WATER",  "FARM",   "JURASSIC"};
constexpr std::array<std::string_view, SCENE_TYPE_COUNT> SCENE_NAMES = {"ZOO",    "SAVANA", "FOREST",
                                                                        "ARCTIC", "JUNGLE", "JURASSIC"};

template <size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& names, int value) {
  // A value outside the table, such as 25 for a resource, gives an empty view instead of reading
  // past the end.
  return value >= 0 && static_cast<size_t>(value) < N ? names[static_cast<size_t>(value)] : std::string_view{};
}
}  // namespace

std::string_view NameOf(ResourceType type) { return Lookup(RESOURCE_NAMES, static_cast<int>(type)); }
std::string_view NameOf(BiomeType type) { return Lookup(BIOME_NAMES, static_cast<int>(type)); }
std::string_view NameOf(SceneType type) { return Lookup(SCENE_NAMES, static_cast<int>(type)); }

BiomeType BiomeOfScene(SceneType scene) {
  switch (scene) {
    case SceneType::FOREST: return BiomeType::FOREST;
    case SceneType::ARCTIC: return BiomeType::ARCTIC;
    case SceneType::JUNGLE: return BiomeType::JUNGLE;
    case SceneType::JURASSIC: return BiomeType::JURASSIC;
    case SceneType::SAVANA:
    case SceneType::ZOO: break;
  }
  return BiomeType::SAVANA;
}

const std::array<ResourceType, RESOURCE_TYPE_COUNT>& AllResourceTypes() {
  // Built once, on the first call; later calls return a reference to the same array, so callers
  // may keep it.
  static const auto all = [] {
    std::array<ResourceType, RESOURCE_TYPE_COUNT> a{};
    for (int i = 0; i < RESOURCE_TYPE_COUNT; ++i) a[static_cast<size_t>(i)] = static_cast<ResourceType>(i);
    return a;
  }();
  return all;
}

}  // namespace lumora
