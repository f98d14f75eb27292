#pragma once
// The keeper's toy figure and the camera that rides with it. The figure is a tree of rigid
// parts under "Holder" (the part that turns to face the walking direction), with arms and
// legs as their own children so they can swing, and three holders for accessories.
#include <glm/glm.hpp>

namespace lumora {

class Camera;
class GameObject;

inline constexpr float KEEPER_HEIGHT = 1.82f;
// The camera's place in the keeper's frame, looking down at the keeper's feet.
inline constexpr glm::vec3 KEEPER_CAMERA_OFFSET{0.0f, 10.0f, -10.0f};
inline constexpr float KEEPER_CAMERA_PITCH = 45.0f;  // degrees below the horizon
inline constexpr float KEEPER_CAMERA_FOV = 60.0f;

// The body's own pose on foot. The figure hangs from an inner "Rig" that undoes it, so the
// body can be shrunk and moved onto the cart's seat by the body pose alone.
inline constexpr glm::vec3 KEEPER_BODY_POSITION{0.0f, -0.9f, 0.0f};
inline constexpr float KEEPER_BODY_SCALE = 0.33f;

// Builds the figure under the keeper object (its pivot at the feet) and returns "Holder".
// "Body" under it carries the animator (parameters "velocity", "Cart", "Victory" and
// "VictorySpeed").
GameObject* BuildKeeperModel(GameObject* keeper);
// The toy buggy under "Holder", hidden until the keeper rides it; it carries a CartAnimator
// with its wheels.
GameObject* BuildKeeperCart(GameObject* holder);
// The boost's trail behind the keeper, hidden until a boost runs.
GameObject* BuildSpeedTrail(GameObject* keeper);
// The "Main Camera" child of the keeper; it has no script of its own and moves with it.
Camera* AddKeeperCamera(GameObject* keeper);

}  // namespace lumora
