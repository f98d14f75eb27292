#pragma once
// The toy helicopter on its landing pad: a round pad with an "H", the trigger that opens the
// travel panel when the keeper steps on it, and the helicopter parked on it with its take-off
// (rotors spinning up, the door taking the keeper in, the lift-off and the flight out of view).
#include <glm/glm.hpp>

namespace lumora {

class GameObject;
class Scene;
class TravelAnimationManager;
class UIManager;

// Names under the helicopter's root ("Helicopter"): the pad, its ring, the flying body and the
// rotors on it.
inline constexpr const char* HELICOPTER_OBJECT = "Helicopter";
inline constexpr const char* HELICOPTER_LANDING_PAD = "HelicopterLandingPad";
inline constexpr const char* HELICOPTER_BODY = "HelicopterBody";
// The ring round the pad the tutorial points at.
inline constexpr const char* HELICOPTER_CIRCLE = "PipeCircle";

// The landing pad's radius, and the trigger's half side inside it.
inline constexpr float HELICOPTER_PAD_RADIUS = 1.5f;
inline constexpr float HELICOPTER_TRIGGER_HALF_SIDE = 1.2f;
// The take-off's clips last this long: the trip's own wait before the scene changes.
inline constexpr float HELICOPTER_TAKE_OFF_SECONDS = 2.5f;

// The zoo's pad: on the plaza's and the boulevard's west quarters beside the keeper's start,
// clear of the visitors' paths, the pads and the enclosures.
glm::vec3 ZooHelicopterPad();
// Its nose to the north-east, over the plaza: the door side faces the keeper's start.
inline constexpr float ZOO_HELICOPTER_YAW = 35.0f;

struct Helicopter {
  GameObject* root = nullptr;
  GameObject* body = nullptr;  // what flies: the arrow points at it
  TravelAnimationManager* travel = nullptr;
};

// Builds the pad centred at pad (on the ground), the helicopter facing yaw degrees about y (its
// nose towards +z at 0), and the pad's trigger calling ui. Its take-off animations are on the
// travel manager.
Helicopter BuildHelicopter(Scene& scene, glm::vec3 pad, float yaw, UIManager* ui);

// Takes away the floors' dressing (lamps, benches, beds...) standing on the pad, so nothing grows
// through the helicopter. The visitors' paths and the floors themselves stay.
void ClearDressingUnderPad(Scene& scene, GameObject* floors, glm::vec3 pad);

}  // namespace lumora
