#pragma once
// The look of the loading screen: sky and sea, the game's name, and the bar with its text.
namespace lumora {

class Scene;
class GameObject;
class Text;
class RectTransform;

struct LoadingScreenLook {
  Text* loadingText = nullptr;
  // Its right edge inset runs from -560 (empty) to -3 (full) inside the bar's frame.
  RectTransform* loadingBar = nullptr;
};

// Makes screen (the loading screen's root) a full-screen canvas above everything else.
LoadingScreenLook BuildLoadingScreenLook(Scene& scene, GameObject* screen);

}  // namespace lumora
