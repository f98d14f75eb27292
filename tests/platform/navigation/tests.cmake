lumora_test(navigation_tests logic
  platform/navigation/nav_mesh_test.cpp
  platform/navigation/nav_agent_test.cpp
  platform/navigation/nav_scene_test.cpp
  platform/navigation/nav_rebuild_test.cpp
  platform/navigation/pad_recheck_test.cpp
)
