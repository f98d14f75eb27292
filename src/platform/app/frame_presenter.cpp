/*
 * Flushes a drawn frame and puts off its swap until the next PresentPending; pending_ keeps a
 * frame from being swapped twice.
 */
#include "platform/app/frame_presenter.h"

#include <chrono>

#include "platform/app/window.h"

namespace lumora {

void FramePresenter::FrameDrawn() {
  window_.Flush();
  pending_ = true;
}

void FramePresenter::PresentPending() {
  if (!pending_) return;
  pending_ = false;
  auto start = std::chrono::steady_clock::now();
  window_.Swap();
  lastSwapMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace lumora
