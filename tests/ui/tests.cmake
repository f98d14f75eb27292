# The HUD and the panels' behaviour (src/ui).
lumora_test(hud_tests logic
  ui/gold_format_test.cpp
  ui/custom_animation_test.cpp
  ui/hud_test.cpp
  ui/world_label_test.cpp
  ui/audio_manager_test.cpp
  ui/ui_animal_collect_test.cpp
  ui/follow_element_test.cpp
  ui/drag_joystick_test.cpp
  ui/panel_keys_test.cpp
)
