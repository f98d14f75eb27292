set(HUD_SOURCES
  src/ui/custom_animation.cpp
  src/ui/ui_manager.cpp
  src/ui/on_off_button_manager.cpp
  src/ui/canvas_camera_rotator.cpp
  src/ui/position_on_screen.cpp
  src/ui/ui_animation.cpp
)
