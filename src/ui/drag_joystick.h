#pragma once
// The thumbstick drawn under the finger while the keeper walks: its ring appears where the drag
// began (the anchor the walk is measured from) and its knob follows the finger, held inside the
// ring. It fades in at the touch-down and out at the release, and shows only for a drag that
// walks the keeper (not for a rub at the feeder, an aim through the scope or a locked keeper),
// and not while the keys or a pad's stick lead the walk.
#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class CanvasGroup;
class GameObject;
class PlayerManager;
class PlayerMover;
class RectTransform;

class DragJoystick : public Component {
 public:
  static constexpr float FADE_IN_SECONDS = 0.12f;
  static constexpr float FADE_OUT_SECONDS = 0.25f;

  Ref<RectTransform> ring;
  Ref<RectTransform> knob;
  Ref<CanvasGroup> group;

  void Start() override;
  void LateUpdate() override;

  bool dragging() const { return dragging_; }

 private:
  bool KeeperWalks();

  Ref<PlayerMover> mover_;
  Ref<PlayerManager> keeper_;
  bool dragging_ = false;
  glm::vec2 anchor_{0.0f};
};

}  // namespace lumora
