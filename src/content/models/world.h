#pragma once
// The scenery of the scenes: the zoo island with its paths, pier and props, and the biome
// islands; both give the keeper its figure and camera and put it at its start spot.
#include <glm/glm.hpp>

#include "content/models/island.h"
#include "core/resource_type.h"

namespace lumora {

class Scene;

// A scene's scenery lives under WORLD_OBJECT: "Island", "Paths" (the zoo), "Pier" (the zoo)
// and PROPS_OBJECT, whose children are the props, one object each.
inline constexpr const char* WORLD_OBJECT = "World";
inline constexpr const char* PROPS_OBJECT = "Props";

const IslandStyle& ZooIsland();
glm::vec3 ZooStartPosition();
// Where the pier meets the sea: the boat's landing.
glm::vec3 ZooPierPosition();
// The pier's deck across its width (x from its middle): the boat's side up to
// PIER_KEEPER_LANE_FROM_X is the visitors' unloading ground, the rest the keeper's lane.
inline constexpr float PIER_HALF_WIDTH = 1.3f;
inline constexpr float PIER_KEEPER_LANE_FROM_X = 0.25f;

// Gives the scene's "Player" object the keeper's figure, camera, cart, body collider,
// character controller and components, and puts it at start.
void PlaceKeeper(Scene& scene, glm::vec3 start);

void BuildZooWorld(Scene& scene);
void BuildBiomeWorld(Scene& scene, SceneType biome);

}  // namespace lumora
