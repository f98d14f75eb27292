#pragma once
// The sniper's view a hunt puts over the screen: the world seen through a round scope with dark
// edges, a crosshair on the screen's centre (where the dart will fly) and a hint on how to shoot.
// Nothing in it takes a touch: the drag that aims goes through it to the world.
namespace lumora {

class GameObject;
class Scene;

// The hint's text key.
inline constexpr const char* AIM_HINT_KEY = "TextAimHint";
// Where the overlay sits among the canvases when it makes its own: under the HUD.
inline constexpr int SCOPE_SORTING_ORDER = 5;

// Builds the overlay "SniperCanvas" stretched over `canvas` (drawn over what `canvas` has drawn
// before it), or on a canvas of its own under the HUD when `canvas` is null; hidden.
GameObject* BuildScopeOverlay(Scene& scene, GameObject* canvas = nullptr);

}  // namespace lumora
