#pragma once
// The interface: hit testing and gesture ownership at the start of the frame, drawing of every
// canvas after the world. A gesture belongs to whoever got its touch-down: one that lands on an
// interactable element (Button, Toggle, or an Image marked as a blocker) belongs to the
// interface until the finger lifts, and the world sees none of it; otherwise the world owns it.
// The hit test goes from the topmost canvas down and, inside a canvas, from the last element
// drawn back; a click fires when the finger lifts on the button it went down on.
// Drawing: world-space canvases (far to near) then overlays by sortingOrder, alpha blended with
// no depth test, in the game viewport of the current GL context; headless, no GL call at all.
#include <glm/glm.hpp>
#include <memory>

#include "platform/engine/engine.h"

namespace lumora {

class UiSystem : public EngineSystem {
 public:
  explicit UiSystem(bool headless);
  ~UiSystem() override;

  void OnInput() override;
  void OnDraw() override;
  int lastFrameDrawCalls() const { return drawCalls_; }

  struct Backend;

 private:
  bool headless_;
  int drawCalls_ = 0;
  std::unique_ptr<Backend> backend_;
};

}  // namespace lumora
