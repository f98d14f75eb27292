#pragma once
// The HUD's collect animation: a caught animal's picture, in a small white badge with a soft
// shadow, flies from the animal to its species' counter.
namespace lumora {

class GameObject;
class Scene;
class UIAnimalCollect;

// Adds the animation, stretched over the canvas, as the canvas's next child: it draws above
// what the canvas holds so far.
UIAnimalCollect* BuildAnimalCollect(Scene& scene, GameObject* canvas);

}  // namespace lumora
