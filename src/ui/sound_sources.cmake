set(SOUND_SOURCES
  src/ui/audio_manager.cpp
)
