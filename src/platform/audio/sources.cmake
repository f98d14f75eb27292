set(AUDIO_SOURCES
  src/platform/audio/audio_clip.cpp
  src/platform/audio/audio_mixer_group.cpp
  src/platform/audio/audio_source.cpp
  src/platform/audio/audio_system.cpp
)
