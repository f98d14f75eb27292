lumora_test(animation_tests logic
  platform/animation/animator_test.cpp
  platform/animation/animation_test.cpp
  platform/animation/tween_test.cpp
  platform/animation/effects_test.cpp
)
