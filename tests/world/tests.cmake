lumora_test(world_tests logic
  world/pad_scene.h
  world/platform_test.cpp
  world/world_manager_test.cpp
  world/zoo_layout_test.cpp
)
