set(NAVIGATION_SOURCES
  src/platform/navigation/nav_mesh.cpp
  src/platform/navigation/nav_mesh_agent.cpp
  src/platform/navigation/nav_mesh_surface.cpp
  src/platform/navigation/nav_tile_builder.cpp
  src/platform/navigation/navigation_system.cpp
)
