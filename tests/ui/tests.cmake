lumora_test(ui_tests logic
  ui/rect_transform_test.cpp
  ui/text_layout_test.cpp
  ui/pointer_routing_test.cpp
  ui/standing_text_test.cpp
  ui/coin_fly_test.cpp
)
if(NOT LUMORA_LOGIC_TESTS_ONLY)
  lumora_test(ui_gl_tests gl
    ui/ui_gl_test.cpp
  )
  target_link_libraries(ui_gl_tests PRIVATE SDL2::SDL2 PkgConfig::EPOXY)
endif()
