#pragma once
// Travel by helicopter between the zoo and the five biomes: the pad that opens the travel
// panel, the panel's six destination buttons, the take-off, and the arrow at the screen's edge
// that points to the helicopter while it is off screen.
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "core/resource_type.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace lumora {

class Animation;
class CanvasGroup;
class Collider;
class GameManager;
class GameObject;
class PlayerManager;
class UIManager;

// The helicopter's take-off: every animation of the list at once.
class TravelAnimationManager : public Component {
 public:
  std::vector<Ref<Animation>> helicopterAnimations;  // set in the scene
  void PlayTravelAnimations();
};

// The trigger volume on the helicopter pad: the keeper stepping on opens the travel panel.
class TravelPanelOpener : public Component {
 public:
  Ref<UIManager> uIManager;  // set in the scene
  void OnTriggerEnter(Collider& other) override;
};

class TravelPanelContentManager : public Component {
 public:
  static constexpr float TRAVEL_SECONDS = 2.5f;
  static constexpr const char* LOCKED_TEXT = "Locked";
  static constexpr const char* LOCK_IMAGE_NAME = "ImageLock";

  // Set in the scene: each button object carries a Button and a Text below it, and maybe a
  // child "ImageLock".
  Ref<GameObject> zooButton, savanaButton, forestButton, arcticButton, jungleButton, jurassicButton;
  Ref<GameManager> gameManager;
  Ref<TravelAnimationManager> travelAnimationManager;
  Ref<CanvasGroup> parentCanvasGroup;

  bool initialized = false;
  int siblingIndex = 0;

  struct Destination {
    const char* label;
    SceneType scene;
  };
  // In set-up order.
  static const std::array<Destination, 6> DESTINATIONS;
  static bool IsUnlocked(SceneType scene);

  void OnEnable() override;
  void Travel(SceneType sceneType);
  bool travelling() const { return tripStarted_; }

 private:
  Routine SetUp();
  Routine Trip(SceneType sceneType);
  Ref<GameObject>& ButtonOf(SceneType scene);

  bool tripStarted_ = false;
};

// The arrow at the edge of the screen that points to the helicopter while it is off screen and
// the keeper walks freely.
class HelicopterFinder : public Component {
 public:
  static constexpr float HALF_SIZE_OF_WIDTH = 0.17f;
  static constexpr float MAX_OFFSET = 1.4142135f;

  // Set in the scene.
  Ref<PlayerManager> player;
  Ref<GameObject> helicopterBody;
  Ref<GameObject> helicopterUISprite;  // inside the arrow, kept upright
  Ref<GameObject> arrowUISprite;
  float HELICOPTER_HALF_SIZE = 0.0f;

  struct Placement {
    glm::vec2 screen{0.0f};  // pixels, origin at the bottom left
    float degrees = 0.0f;    // the arrow's turn about the screen's normal
  };
  // Where the arrow goes for a keeper-to-helicopter offset d on a W x H screen, for an arrow
  // image h pixels high.
  static Placement Place(glm::vec3 d, glm::vec2 screen, float arrowHeight);
  // The helicopter counts as seen while its screen point lies within the screen, widened by
  // halfSize on every side.
  static bool Visible(glm::vec2 point, glm::vec2 screen, float halfSize);
  // The arrow's centre moved off the HUD's marked elements (rectangles x, y, width, height,
  // origin bottom left) that its square of `size` pixels would cover: in the screen's upper half
  // it slides down below them, in the lower half up above them, along the edge it points from.
  static glm::vec2 KeepClearOfHud(glm::vec2 center, float size, glm::vec2 screen,
                                  const std::vector<glm::vec4>& obstacles);

  void Awake() override;
  void Update() override;
  void PositionHelicopterOnUI();
};

}  // namespace lumora
