#pragma once
// The hunting biomes' own scenery pieces, low-poly and flat-shaded like the zoo's props: each
// stands on y = 0 at its foot, faces +z, and is built in the colours it is given. Solid ones
// (trees, mounds, logs, boulders, ice) get their collider where they are placed; the small
// ones (tufts, ferns, mushrooms, flowers, floes) are merged into one mesh per biome.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/render/mesh.h"

namespace lumora::biome_props {

// A truncated cone standing on y = 0: radius bottom at the foot, top at height.
Mesh Frustum(float bottom, float top, float height, glm::vec4 color, int sides = 8);

// Savanna.
Mesh TermiteMound(glm::vec4 clay);
Mesh DryBush(glm::vec4 twig, glm::vec4 leaf);
Mesh GrassTuft(glm::vec4 blade, glm::vec4 tip);
// A lumpy rock of a few squashed spheres; seed varies its lumps.
Mesh Boulder(glm::vec4 stone, uint64_t seed);

// Forest and arctic.
Mesh Pine(glm::vec4 needles, glm::vec4 trunk, glm::vec4 snow, bool snowy);
Mesh FallenLog(glm::vec4 bark, glm::vec4 cut, glm::vec4 moss);
Mesh Mushrooms(glm::vec4 cap);
Mesh Fern(glm::vec4 leaf, int fronds, float length);
Mesh Pebble(glm::vec4 stone);
Mesh IceBlock(glm::vec4 ice);
// A flat slab of ice floating on the sea, its outline a jagged polygon.
Mesh IceFloe(glm::vec4 ice, uint64_t seed);
Mesh SnowDrift(glm::vec4 snow);

// Jungle.
Mesh JungleTree(glm::vec4 canopy, glm::vec4 trunk, glm::vec4 vine);
Mesh BigLeaves(glm::vec4 leaf);
Mesh TropicalFlower(glm::vec4 petal, glm::vec4 leaf);
Mesh VineArch(glm::vec4 wood, glm::vec4 vine, glm::vec4 flower);

// Jurassic.
Mesh Cycad(glm::vec4 trunk, glm::vec4 frond);
Mesh TreeFern(glm::vec4 trunk, glm::vec4 frond);
// A cone of dark rock with a glowing crater, its foot radius wide.
Mesh Volcano(float radius, float height, glm::vec4 rock, glm::vec4 lava);
// A glowing crack in the rock, a few zigzag strips lying on the ground.
Mesh LavaCrack(glm::vec4 glow);
// A small vent in the ground, rimmed with rock.
Mesh SteamVent(glm::vec4 rock, glm::vec4 glow);

}  // namespace lumora::biome_props
