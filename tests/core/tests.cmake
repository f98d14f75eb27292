lumora_test(core_tests logic
  core/inventory_test.cpp
  core/game_manager_test.cpp
  core/scene_trip_test.cpp
)
