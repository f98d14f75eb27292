set(RENDER_SOURCES
  src/platform/render/renderer.cpp
)
