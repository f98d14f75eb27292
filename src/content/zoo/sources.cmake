set(ZOO_CONTENT_SOURCES
  src/content/zoo/pads.cpp
  src/content/zoo/zoo_corner.cpp
)
