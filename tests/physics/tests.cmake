lumora_test(physics_tests logic
  physics/trigger_test.cpp
  physics/raycast_test.cpp
  physics/character_controller_test.cpp
)
