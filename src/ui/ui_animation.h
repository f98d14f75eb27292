#pragma once
// Makes an interface element travel toward a target element and back (or around) forever,
// for a pointing hand, say. It starts itself.
#include "platform/animation/tween.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class GameObject;
class RectTransform;

class UIAnimation : public Component {
 public:
  static constexpr double START_DELAY = 0.2;

  // Set in the scene.
  Ref<GameObject> target;
  float duration = 1.0f;  // seconds for one pass
  LoopType loopType = LoopType::Yoyo;

  Ref<RectTransform> self;

  void Start() override;

 private:
  Routine Play();
  Ref<Tween> tween_;
};

}  // namespace lumora
