lumora_test(render_tests logic
  platform/render/camera_test.cpp
  platform/render/mesh_test.cpp
  platform/render/batching_test.cpp
  platform/render/png_file_test.cpp
  platform/render/kept_lists_test.cpp
)
target_link_libraries(render_tests PRIVATE PkgConfig::STB)
if(NOT LUMORA_LOGIC_TESTS_ONLY)
  lumora_test(render_gl_tests gl
    platform/render/gl_render_test.cpp
  )
  target_link_libraries(render_gl_tests PRIVATE SDL2::SDL2 PkgConfig::EPOXY PkgConfig::STB)
endif()
