#pragma once
// Pins an interface element onto a point of another element's on-screen rectangle, every
// frame: a pointing hand stays on its button whatever the panel's layout does. While the
// target is missing or not shown, the follower fades out (its own CanvasGroup) instead of
// pointing at nothing; whether the follower itself is shown stays its owner's business.
#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class CanvasGroup;
class RectTransform;

class FollowElement : public Component {
 public:
  Ref<RectTransform> target;
  // The point of the target's rectangle, in fractions of it from its lower left.
  glm::vec2 anchor{0.5f, 0.5f};

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

  // Where the follower goes: the anchor's screen point, or false without a shown target.
  bool TargetPoint(glm::vec2& screen) const;

 private:
  void Follow();
  Ref<CanvasGroup> group_;
};

}  // namespace lumora
