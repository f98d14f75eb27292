# The engine and the outside services, folder by folder as in src/platform.
lumora_test(engine_tests logic
  platform/engine/engine_test.cpp
  platform/engine/routine_test.cpp
  platform/engine/kept_lists_test.cpp
  platform/engine/job_pool_test.cpp
)
# The stored settings, the data-dir lock; the simulated outside services and their effects.
lumora_test(store_tests logic platform/store/store_test.cpp)
lumora_test(services_tests logic
  platform/outside/services_test.cpp
  platform/outside/coin_fly_test.cpp
  platform/outside/outside_pages_test.cpp
)
lumora_test(audio_tests logic platform/audio/audio_system_test.cpp)
foreach(area physics navigation render animation ui)
  include(${CMAKE_CURRENT_LIST_DIR}/${area}/tests.cmake)
endforeach()
# The window's remembered place and the command line (src/platform/app).
lumora_test(app_tests logic platform/app/window_place_test.cpp)
if(NOT LUMORA_LOGIC_TESTS_ONLY)
  lumora_test(app_gl_tests gl platform/app/window_gamepad_test.cpp)
  target_link_libraries(app_gl_tests PRIVATE SDL2::SDL2)
endif()
