#pragma once
// The enumerations every part of the game speaks in. Their names are parts of stored keys and
// analytics event names, so they are spelled exactly.
#include <array>
#include <string_view>

namespace lumora {

enum class ResourceType {
  GOLD = 0,
  ELEPHANT = 1,
  GIRAFFE = 2,
  GORILLA = 3,
  CROCODILE = 4,
  TIGER = 5,
  BEAR = 6,
  COW = 7,
  DEER = 8,
  HORSE = 9,
  WOLF = 10,
  LION = 11,
  CAMEL = 12,
  BOAR = 13,
  PENGUIN = 14,
  POLARBEAR = 15,
  ARCTICWOLF = 16,
  CHIMPANZEE = 17,
  PANTHER = 18,
  SNAKE = 19,
  RHINOCEROS = 20,
  STEGOSAURUS = 21,
  TREX = 22,
  TRICERATOPS = 23,
  VELOCIRAPTOR = 24,
};
inline constexpr int RESOURCE_TYPE_COUNT = 25;

enum class BiomeType { SAVANA = 0, FOREST = 1, ARCTIC = 2, JUNGLE = 3, WATER = 4, FARM = 5, JURASSIC = 6 };
inline constexpr int BIOME_TYPE_COUNT = 7;

// The value is the scene's index in the scene list.
enum class SceneType { ZOO = 0, SAVANA = 1, FOREST = 2, ARCTIC = 3, JUNGLE = 4, JURASSIC = 5 };
inline constexpr int SCENE_TYPE_COUNT = 6;

std::string_view NameOf(ResourceType type);
std::string_view NameOf(BiomeType type);
std::string_view NameOf(SceneType type);
// The biome a hunting scene shows; the zoo, which shows none, reads as the savanna.
BiomeType BiomeOfScene(SceneType scene);

// Every ResourceType in value order, GOLD first.
const std::array<ResourceType, RESOURCE_TYPE_COUNT>& AllResourceTypes();

}  // namespace lumora
