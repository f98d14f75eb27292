set(CONTENT_SOURCES
  src/content/scenes.cpp
  src/content/bootstrap.cpp
)
