lumora_test(animation_tests logic
  animation/animator_test.cpp
  animation/animation_test.cpp
  animation/tween_test.cpp
  animation/effects_test.cpp
)
