#pragma once
// World-space labels (a pad's price, a sign) never draw under the HUD: each fades out while its
// rectangle on screen would cross one of the HUD's marked elements (the gold counter, the
// buttons, an open panel's card, the tutorial's bubble) or run off the screen's edge, and fades
// back in once clear. HUD elements take part by carrying a HudObstacle; the labels keep a list
// of the ones showing, so no frame searches the scene for them.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class CanvasGroup;
class RectTransform;

class HudObstacle : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // The marked elements showing now, in the order they came.
  static const std::vector<HudObstacle*>& Showing();
  static void ResetStatics();
  // Its rectangle on screen (x, y, width, height in pixels, origin bottom left); empty without
  // a rectangle.
  glm::vec4 ScreenRect() const;
};

class WorldLabelFade : public Component {
 public:
  static constexpr float FADE_SECONDS = 0.15f;
  static constexpr float EDGE_MARGIN = 2.0f;  // screen pixels kept clear at the edge

  Ref<CanvasGroup> group;  // on the label's world canvas

  void Start() override;
  void LateUpdate() override;
  // While a close-up view owns the camera (the feeder's), every label is hidden; the view
  // passes nullptr when it is done, and a view that is destroyed first lets them show again.
  static void HideLabelsFor(Component* view);
  static bool LabelsHidden();
  static void ResetStatics();

  // Whether the label is clear of the HUD and the edges this frame.
  bool clear() const { return clear_; }
  // The label's rectangle on screen (x, y, width, height), from its corners as the main camera
  // sees them; false when there is no camera or the label is behind it.
  bool ScreenRect(glm::vec4& rect) const;

 private:
  Ref<RectTransform> rect_;
  bool clear_ = true;
};

}  // namespace lumora
