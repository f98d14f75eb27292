set(SOUND_SOURCES
  src/ui/audio_manager.cpp
  src/ui/background_music.cpp
)
