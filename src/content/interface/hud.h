#pragma once
// The HUD of every scene: its canvas with the gold counter, the animal counters, the settings
// button and panel, the message line, the cart button, the travel panel and the arrow to the
// helicopter, the empty slots of the panels other parts of the game fill, and (in the zoo) the
// black screen; the tutorial's hands, hints and speech bubble over the panels; also the
// publisher SDK's privacy screen. Returns the UIManager, wired to all of it; the tutorial's
// joystick hint, which the scene gives its tutorial manager, goes to joystickOnboarding.
namespace lumora {

class GameObject;
class Scene;
class UIManager;

UIManager* BuildHud(Scene& scene, GameObject** joystickOnboarding = nullptr);

}  // namespace lumora
