#pragma once
// The marks the hunt puts on a wild animal: the capture circle round its feet, the sniper
// marker over its head, the stars of a stunned animal, and the puff of smoke it vanishes in
// when collected. The marks are built hidden; the animal shows and hides them.
#include <glm/glm.hpp>

#include "core/resource_type.h"

namespace lumora {

class GameObject;
class Scene;

// A bright flat ring on the ground round the animal's footprint, gently pulsing. The animal
// scales it by AIAnimal::DEFAULT_CIRCLE_SCALE as it starts; the ring is sized for that.
GameObject* CaptureCircle(Scene& scene, GameObject* animal, ResourceType species);

// A target floating over the animal's head, bobbing and turned towards the camera.
GameObject* SniperMarker(Scene& scene, GameObject* animal, ResourceType species);

// Stars circling over a stunned animal as it lies asleep.
GameObject* StunFx(Scene& scene, GameObject* animal, ResourceType species);

// A short burst of soft grey-white puffs at `at` that swell and fade; the object destroys
// itself once they are gone (SMOKE_PUFF_SECONDS). `size` 1 suits an animal of about 1.5 m.
GameObject* SmokePuff(Scene& scene, glm::vec3 at, float size = 1.0f);
inline constexpr float SMOKE_PUFF_SECONDS = 1.4f;

// How big the puff is for a species: by its footprint.
float SmokePuffSize(ResourceType species);

}  // namespace lumora
