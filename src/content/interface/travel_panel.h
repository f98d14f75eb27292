#pragma once
// The travel panel of the HUD (a card of six destination buttons, each with its picture, its
// name below and a lock on the ones not open yet) and the arrow at the screen's edge that points
// to the helicopter while it is out of sight.
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/resources.h"

namespace lumora {

class Button;
class CanvasGroup;
class GameManager;
class GameObject;
class Image;
class PlayerManager;
class Scene;
class Text;
class TravelAnimationManager;
class UIManager;

// A destination button's look: greyed while it may not be pressed, and its name (which the
// panel writes as the destination's own word, or "Locked") shown in the player's language.
class TravelButtonLook : public Component {
 public:
  Ref<Button> button;
  Ref<Image> background;
  Ref<Image> picture;
  Ref<Text> label;
  Ref<CanvasGroup> group;
  glm::vec4 liveColor{1.0f};

  // The text key of a label the panel writes ("Savane": "TextSavane"); empty for a word the
  // tables do not hold.
  static std::string_view KeyOf(std::string_view label);

  void LateUpdate() override;

 private:
  std::string shown_;  // the label as last translated
};

// The panel's close button.
inline constexpr const char* TRAVEL_CLOSE_BUTTON = "ButtonCloseTravel";

// The helicopter as a small picture, for the panel's header and the arrow.
Picture HelicopterIcon();

// Fills the HUD's travel slot: the card and its TravelPanelContentManager (on the slot).
void BuildTravelPanel(Scene& scene, UIManager* ui);
// The arrow at the screen's edge with the helicopter inside it, hidden until it is needed.
void BuildHelicopterFinder(Scene& scene, GameObject* canvas);

// Once the scene's helicopter and keeper exist: the panel takes off with this helicopter and
// changes scenes through game; the arrow points from the keeper to body.
void ConnectTravel(UIManager* ui, GameManager* game, TravelAnimationManager* travel, GameObject* body,
                   PlayerManager* keeper);

}  // namespace lumora
