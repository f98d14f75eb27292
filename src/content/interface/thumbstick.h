#pragma once
// The thumbstick under the finger while the keeper walks: a ring where the drag began and a
// knob that follows the finger, on the HUD below its panels; it takes no touch.
namespace lumora {

class GameObject;
class Scene;
class DragJoystick;

DragJoystick* BuildDragJoystick(Scene& scene, GameObject* canvas);

}  // namespace lumora
