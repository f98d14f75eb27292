lumora_test(physics_tests logic
  platform/physics/trigger_test.cpp
  platform/physics/raycast_test.cpp
  platform/physics/character_controller_test.cpp
  platform/physics/static_collider_test.cpp
)
