set(ZOO_CONTENT_SOURCES
  src/content/zoo/area_pieces.cpp
  src/content/zoo/biome_areas.cpp
  src/content/zoo/boat_dock.cpp
  src/content/zoo/floor_dressing.cpp
  src/content/zoo/pads.cpp
  src/content/zoo/zoo_layout.cpp
)
