#pragma once
// The sniper's view a hunt puts over the screen: the world seen through a round scope with dark
// edges, a crosshair on the screen's centre (where the dart will fly) and a hint on how to shoot.
// Nothing in it takes a touch: the drag that aims goes through it to the world.
#include <cstdint>
#include <vector>

namespace lumora {

class GameObject;
class JobPool;
class PicturePainter;
class Scene;

// The hint's text key.
inline constexpr const char* AIM_HINT_KEY = "TextAimHint";
// Where the overlay sits among the canvases when it makes its own: under the HUD.
inline constexpr int SCOPE_SORTING_ORDER = 5;

// Builds the overlay "SniperCanvas" stretched over `canvas` (drawn over what `canvas` has drawn
// before it), or on a canvas of its own under the HUD when `canvas` is null; hidden.
GameObject* BuildScopeOverlay(Scene& scene, GameObject* canvas = nullptr);

// The scope's vignette ("Hunt/ScopeVignette"), a square picture this many pixels wide, painted
// once for the run. PaintScopeVignette paints the rows from firstRow up (rows from the bottom)
// onto a painter as wide as the picture, or onto its left part on a narrower one;
// ScopeVignettePixels gives the whole picture, RGBA8 rows from the top, from its lower left
// quarter painted in bands over the job pool.
inline constexpr int SCOPE_VIGNETTE_SIZE = 1024;
void PaintScopeVignette(PicturePainter& painter, int firstRow);
std::vector<uint8_t> ScopeVignettePixels(JobPool& jobs);

}  // namespace lumora
