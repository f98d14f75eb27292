#pragma once
// Shows each drawn frame at the start of the next frame's drawing instead of at its own end.
// The GL calls of a frame only queue its drawing; on a software rasteriser the swap then waits
// for all of it. Handed over with a flush and shown a frame later, the picture is filled while
// the next frame's logic runs, and the swap finds it (nearly) done: the frame costs about the
// larger of the logic and the fill rather than both, for one frame more between a touch and the
// picture that answers it.
#include "platform/engine/engine.h"

namespace lumora {

class Window;

class FramePresenter : public EngineSystem {
 public:
  explicit FramePresenter(Window& window) : window_(window) {}

  // Add before the systems that draw: the last frame is shown, then this one is drawn.
  void OnDraw() override { PresentPending(); }

  // After a frame that drew: its drawing is handed to the rasteriser, to be shown next frame.
  void FrameDrawn();
  // Shows a frame still waiting (the first frame, the last one, one drawn before the window
  // went to the background); nothing when none waits.
  void PresentPending();
  // How long the last swap took (mostly the wait for the rest of the fill), in ms.
  double lastSwapMs() const { return lastSwapMs_; }

 private:
  Window& window_;
  bool pending_ = false;
  double lastSwapMs_ = 0;
};

}  // namespace lumora
