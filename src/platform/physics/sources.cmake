set(PHYSICS_SOURCES
  src/platform/physics/physics.cpp
  src/platform/physics/physics_system.cpp
  src/platform/physics/character_controller.cpp
)
