set(UI_SOURCES
  src/platform/ui/text.cpp
)
