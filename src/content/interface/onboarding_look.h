#pragma once
// The tutorial's looks on the HUD: the pointing hands that tap at the buttons the player should
// press, the hand over the nearest elephant, the rub hint of the feeding game, the finger on a
// thumbstick that says "drag to walk", and the parrot's speech bubble that carries the tutorial's
// messages. All of it is built hidden (the tutorial's manager shows and hides it) and none of it
// takes a touch: the buttons and the world under it get every tap and drag.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/resources.h"

namespace lumora {

class GameObject;
class Image;
class RectTransform;
class Scene;
class UIManager;

// The bubble's text box and the joystick hint, by name inside their panels.
inline constexpr const char* ONBOARDING_MESSAGE_TEXT = "MessageText";
inline constexpr const char* JOYSTICK_ONBOARDING = "JoystickOnboarding";

// A hint's own little motion, on unscaled time so that it plays at any game speed; it starts
// over each time the hint is shown.
class HintMotion : public Component {
 public:
  enum class Kind {
    Tap,    // presses in along `direction` by `reach` and lifts back, shrinking a little at the press
    Sweep,  // sweeps left and right by `reach`, its trail streaming behind it
    Drag,   // drags up by `reach` from its rest and back, like a thumb on a stick
  };
  Kind kind = Kind::Tap;
  glm::vec2 rest{0.0f};       // where it sits at rest, from its parent's pivot (reference pixels)
  float period = 1.0f;        // seconds for one loop
  float reach = 30.0f;        // reference pixels
  glm::vec2 direction{0, 1};  // Tap: towards the target, in the parent's space
  Ref<GameObject> trail;      // Sweep: the streak that follows behind
  Ref<Image> trailImage;      // its picture, faded with the speed

  void OnEnable() override;
  void Update() override;

  // How far in the loop's motion is at a fraction of its period: 0 at rest, 1 at its furthest.
  static float Stroke(Kind kind, float fraction);

 private:
  void Apply();
  double phase_ = 0.0;
};

// Keeps the speech bubble low on the screen, or just above a panel's card while one shows, so
// it never hides the buttons the hands point at; while the hunt's scope is up the bubble fades
// out, for the scope's own hint sits where it rests.
class MessageBubbleDock : public Component {
 public:
  Ref<RectTransform> bubble;
  std::vector<Ref<RectTransform>> cards;  // the panels' cards to stay above
  Ref<GameObject> scope;                  // found at start: the keeper's scope overlay, if he hunts here
  float restingY = 0.0f;                  // the bubble's bottom with no card shown, reference pixels
  float gap = 24.0f;

  void Start() override;
  void LateUpdate() override;
  // The bubble's bottom for the cards shown now.
  float DockedY() const;
};

// The thumbstick's ring (a chevron on each side: "any way") and its knob, for the joystick hint
// and the joystick drawn under the finger while the keeper walks.
Picture StickRing();
Picture StickKnob();

// Builds "PanelOnboarding" (the hands, the rub hint and the joystick hint) and, beside it,
// "PanelMessageOnboarding" under the HUD's root; the hands are tied to the travel, enclosure
// and boat panels found there, so build it after them. Returns the joystick hint, which the
// scene hands to its tutorial manager.
GameObject* BuildOnboardingLook(Scene& scene, GameObject* canvas, UIManager* ui);

}  // namespace lumora
