#pragma once
// Frame time as the game reads it. The engine writes it at the start of every frame.
#include <cstdint>

namespace lumora {

struct TimeState {
  double time = 0;                  // scaled game time since launch
  double realtimeSinceStartup = 0;  // unscaled
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  uint64_t frameCount = 0;
  int targetFrameRate = -1;
};

class Time {
 public:
  static constexpr float fixedDeltaTime = 0.02f;
  static constexpr double MAX_DELTA_TIME = 0.1;

  static double time();
  static float deltaTime();
  static float unscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static uint64_t frameCount();
  static double realtimeSinceStartup();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace lumora
