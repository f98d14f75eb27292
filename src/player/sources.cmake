# The keeper: phases, drag control, cart and animation.
set(PLAYER_SOURCES
  src/player/player_manager.cpp
  src/player/player_mover.cpp
  src/player/player_animator.cpp
  src/player/cart_animator.cpp
  src/player/animal_spawn_manager.cpp
  src/player/animal_animator.cpp
  src/player/ai_animal.cpp
  src/player/hunting_aux.cpp
  src/player/player_hunting_manager.cpp
  src/player/player_aiming_manager.cpp
)
