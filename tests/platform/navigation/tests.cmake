lumora_test(navigation_tests logic
  platform/navigation/nav_mesh_test.cpp
  platform/navigation/nav_agent_test.cpp
  platform/navigation/nav_scene_test.cpp
)
