#pragma once
// The wild animals of a hunting biome: the template of each species, and the spawn manager
// with its four zones and the biome's species in their order.
#include "core/resource_type.h"

namespace lumora {

class GameObject;
class Scene;

// A wild animal of that species: its model, an agent, the animal animator and the behaviour,
// with a trigger volume on the "Animal" layer for the keeper and the hunting zone, the body's
// collider on "AnimalPart", and its capture circle, sniper marker and stun effect hidden.
GameObject* WildAnimal(Scene& scene, ResourceType species);

// The spawn manager of the biome, its zones of spawn points, and the build of the biome's
// walkable mesh when the scene starts.
void BuildBiomeAnimals(Scene& scene, SceneType biome);

}  // namespace lumora
