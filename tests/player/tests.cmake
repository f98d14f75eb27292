lumora_test(player_tests logic
  player/keeper_scene.h
  player/player_mover_test.cpp
  player/keyboard_walk_test.cpp
  player/player_manager_test.cpp
  player/zoo_walk_test.cpp
  player/animal_spawn_manager_test.cpp
  player/animal_animator_test.cpp
  player/ai_animal_test.cpp
  player/hunting_aux_test.cpp
  player/hunting_test.cpp
)
