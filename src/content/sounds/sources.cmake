set(SOUND_CONTENT_SOURCES
  src/content/sounds/synth.cpp
  src/content/sounds/music_track.cpp
  src/content/sounds/game_sounds.cpp
  src/content/sounds/sound_cues.cpp
)
