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

// Builds the figure under the keeper object (its pivot at the feet) and returns "Holder".
GameObject* BuildKeeperModel(GameObject* keeper);
// The "Main Camera" child of the keeper; it has no script of its own and moves with it.
Camera* AddKeeperCamera(GameObject* keeper);

}  // namespace lumora
