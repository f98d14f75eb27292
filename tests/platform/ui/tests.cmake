lumora_test(ui_tests logic
  platform/ui/rect_transform_test.cpp
  platform/ui/text_layout_test.cpp
  platform/ui/pointer_routing_test.cpp
)
if(NOT LUMORA_LOGIC_TESTS_ONLY)
  lumora_test(ui_gl_tests gl
    platform/ui/ui_gl_test.cpp
  )
  target_link_libraries(ui_gl_tests PRIVATE SDL2::SDL2 PkgConfig::EPOXY)
endif()
