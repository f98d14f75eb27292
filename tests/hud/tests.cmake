lumora_test(hud_tests logic
  hud/gold_format_test.cpp
  hud/custom_animation_test.cpp
  hud/hud_test.cpp
  hud/outside_pages_test.cpp
  hud/world_label_test.cpp
)
