#pragma once
// The animals of the zoo, one toy model per species: its own proportions, colours and the parts
// a child names it by (the elephant's trunk, the giraffe's neck, the lion's mane...). Every
// model faces +z, stands with its pivot at its feet, and carries an animator whose clips are
// "Idle", "Walk", "Run" and "Sleep_death" (1.5 s, ending lying down), moved between by the bools
// "isWalking", "isRunning" and "isDead", and by the float "Speed" the pen sets (walking above
// 0.1). Moving parts (legs, head, tail, trunk) are children of "Body", so the clips move them.
#include "core/resource_type.h"

namespace lumora {

class GameObject;
class Scene;

// The model of `species`, its meshes shared by every copy; nullptr for GOLD. Heights run from
// about 0.6 (the crocodile) and 0.8 (the penguin, the snake) to 3 (the giraffe, the T-rex).
GameObject* SpeciesModel(Scene& scene, ResourceType species);

// The size the species is shown at in a zoo pen, against its wild size of 1: the big ones are
// brought down so that they turn round in the pen with room to spare and still stand taller
// than the keeper; the small ones keep their size. Wild animals keep theirs.
float SpeciesPenScale(ResourceType species);

// The snake and the penguin only walk: "isRunning" keeps them walking.
bool SpeciesCanRun(ResourceType species);

// The length of the sleep clip, in seconds.
inline constexpr float SPECIES_SLEEP_SECONDS = 1.5f;

}  // namespace lumora
