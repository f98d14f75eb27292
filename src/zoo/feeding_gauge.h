#pragma once
// The feeder's gauge while the player rubs it full: a bar of how full it is and, outside the
// tutorial (whose bubble says the same), the line "rub to fill". It shows only while a feeder's
// close-up is up and hides the moment the camera heads back.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class GameObject;
class Image;
class Text;

class FeedingGauge : public Component {
 public:
  static constexpr const char* RUB_TO_FILL_KEY = "TextRubToFill";

  Ref<GameObject> panel;  // shown while feeding
  Ref<Image> fillBar;     // horizontal fill: the feeder's food over its capacity
  Ref<GameObject> instruction;
  Ref<Text> foodText;  // "1250/2500"

  void LateUpdate() override;
};

}  // namespace lumora
