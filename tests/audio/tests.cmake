lumora_test(audio_tests logic
  audio/synthesized_sounds_test.cpp
  audio/audio_manager_test.cpp
  audio/audio_system_test.cpp
)
