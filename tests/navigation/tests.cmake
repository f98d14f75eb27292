lumora_test(navigation_tests logic
  navigation/nav_mesh_test.cpp
  navigation/nav_agent_test.cpp
  navigation/nav_scene_test.cpp
)
