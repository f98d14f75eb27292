/*
 * Sets the engine's target frame rate to 60 when the component awakes.
 */
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/time.h"

namespace lumora {

class ApplicationConfig : public Component {
 public:
  static constexpr int TARGET_FRAME_RATE = 60;
  void Awake() override { Time::SetTargetFrameRate(TARGET_FRAME_RATE); }
};

}  // namespace lumora
