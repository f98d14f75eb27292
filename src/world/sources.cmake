set(WORLD_SOURCES
  src/world/platform.cpp
  src/world/world_manager.cpp
  src/world/biome_manager.cpp
)
