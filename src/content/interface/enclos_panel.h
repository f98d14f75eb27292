#pragma once
// The enclosure panel's look: a card over the lower half of the screen with the species, its
// figures, the feeder's fill bar and the enclosure's buttons. Hidden until an enclosure opens it.
namespace lumora {

class GameObject;
class Scene;
class UIEnclosManager;

UIEnclosManager* BuildEnclosPanel(Scene& scene, GameObject* canvas);

}  // namespace lumora
