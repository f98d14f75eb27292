#pragma once
// An animated on/off switch that mirrors a stored int setting: its circle slides to the right
// when on and to the left when off, and the switch turns green or red.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "ui/custom_animation.h"

namespace lumora {

class GameObject;

class OnOffButtonManager : public Component {
 public:
  static constexpr float SLIDE_SPEED = 12.0f;

  // Set in the scene.
  std::string playerPrefKey;
  int defaultValue = 1;
  Event<> eventActionOn;
  Event<> eventActionOff;
  glm::vec4 greenColor{0.4196079f, 0.8784314f, 0.345098f, 1.0f};
  glm::vec4 redColor{0.8584906f, 0.1822268f, 0.2690522f, 1.0f};

  // The switch's first, second and third children.
  Ref<GameObject> ImageCircle;
  Ref<GameObject> TextOn;
  Ref<GameObject> TextOff;
  glm::vec3 onPosition{0.0f};
  glm::vec3 offPosition{0.0f};
  std::unique_ptr<CustomAnimation> animator;

  void Start() override;
  void OnDisable() override;
  // What the switch's button calls: counts only while the circle rests at one end.
  void OnClick();
  void SwitchOn();
  void SwitchOff();

 private:
  void Switch(bool on);
  bool started_ = false;
};

}  // namespace lumora
