set(HUD_SOURCES
  src/ui/ui_manager.cpp
)
