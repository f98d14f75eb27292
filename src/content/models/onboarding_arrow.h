#pragma once
// The tutorial's pointers in the world: the flat arrow on the ground before the keeper that
// turns toward where he should go next, the bouncing arrow over a ring, and the pulsing ring on
// the ground that marks a spot to step on (the helicopter's pad, the boat's berth).
#include <glm/glm.hpp>

#include "platform/render/mesh.h"

namespace lumora {

class GameObject;
class Scene;

inline constexpr const char* ONBOARDING_ARROW_OBJECT = "OnboardingArrow";
inline constexpr const char* ONBOARDING_ARROW_MESH_OBJECT = "Arrow";
inline constexpr const char* RING_ARROW_OBJECT = "RingArrow";
// How far ahead of the keeper's feet the arrow lies, and how high over the ground.
inline constexpr float ONBOARDING_ARROW_AHEAD = 1.6f;
inline constexpr float ONBOARDING_ARROW_LIFT = 0.08f;
// The ring's look: the bright yellow of the helicopter's pad ring.
inline constexpr glm::vec4 GROUND_RING_COLOR{1.0f, 0.788f, 0.235f, 1.0f};

// The direction arrow: an OnboardingArrowRotator on a child of the keeper at his feet, its arrow
// lying ahead along its local +z, hidden until the tutorial gives it a destination.
GameObject* BuildOnboardingArrow(Scene& scene, GameObject* keeper);

// A ring of the given outer radius lying on the ground at `at` (local to parent), breathing a
// little; shown from the start.
GameObject* BuildGroundRing(Scene& scene, const char* name, GameObject* parent, glm::vec3 at, float radius);

// A downward arrow bouncing `height` over the ring and turning slowly, made the ring's first
// child and hidden until the tutorial shows it.
GameObject* BuildRingArrow(Scene& scene, GameObject* ring, float height);

}  // namespace lumora
