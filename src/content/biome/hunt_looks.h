#pragma once
// What the keeper hunts with: the tranquilliser dart he throws, the toy rifle he carries in the
// hunting biomes, the point the camera jumps to for a shot, and the zone in which animals can be
// targeted.
#include <glm/glm.hpp>

namespace lumora {

class GameObject;
class Scene;

// The dart is this long, needle to feathers, and points along +z from its pivot in its middle.
inline constexpr float DART_LENGTH = 0.5f;
// How near an animal must come to the keeper to become targetable.
inline constexpr float HUNTING_ZONE_RADIUS = 6.0f;
// The catch-view point in the frame of the keeper's "Holder": behind and above his right
// shoulder, looking ahead and a little down.
inline constexpr glm::vec3 CATCH_VIEW_POSITION{1.0f, 1.75f, -1.6f};
inline constexpr float CATCH_VIEW_PITCH = 6.0f;  // degrees below the horizon

// A feathered tranquilliser dart (needle, orange body, red feathers), at the origin of `scene`,
// pointing along +z: the template the aiming component creates for each shot.
GameObject* BuildDart(Scene& scene);

// The toy rifle "SniperRifle" in the keeper's right hand, its barrel ahead; `keeperHolder` is
// the "Holder" BuildKeeperModel returns. Built shown: PlayerManager.sniperRifle hides it with the
// keeper (HidePlayer) and shows it again with him (ShowPlayer).
GameObject* BuildSniperRifle(GameObject* keeperHolder);

// The empty "CatchViewPosition" the camera takes for a hunt, at CATCH_VIEW_POSITION under the
// keeper's "Holder" (so it turns as he faces the animal), or under the keeper without one.
GameObject* BuildCatchViewPoint(GameObject* keeper);

// The "HuntingZone" child of the keeper on the layer "PlayerHuntingZone": a trigger sphere of
// `radius` round his feet. Trigger messages reach the components of this object only.
GameObject* BuildHuntingZone(GameObject* keeper, float radius = HUNTING_ZONE_RADIUS);

}  // namespace lumora
