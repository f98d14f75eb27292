#pragma once
// The hunting biomes' landscapes: each its own island of gently rolling ground in its own
// colours (golden savanna, green forest with a stream, snowy arctic with floes on the sea,
// dense jungle, dark volcanic jurassic with a smoking volcano), with trees, rocks and props
// that stop the keeper and are cut out of the walkable mesh, small plants merged into one mesh,
// and the round landing pad where the helicopter stands.
#include <glm/glm.hpp>

#include "core/resource_type.h"

namespace lumora {

class GameObject;
class Scene;

// The ground height of the biome's island at a point (its rolling top, the shore, the slope
// under the sea).
float BiomeGroundHeight(SceneType biome, glm::vec2 xz);

// Builds the biome's ground ("Island" with its "WalkableGround"), "HelicopterPad" and the
// scenery under PROPS_OBJECT, all under world.
void BuildBiomeLandscape(Scene& scene, GameObject* world, SceneType biome);

}  // namespace lumora
