/*
 * Keeps one music object alive across scene loads: the first to start takes the static instance,
 * and its routine waits until an audio manager exists and the clip is readable before asking for
 * the cue.
 */
#include "ui/background_music.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/shared_state.h"
#include "platform/render/camera.h"
#include "ui/audio_manager.h"

namespace lumora {

Ref<BackgroundMusic> BackgroundMusic::instance;
[[maybe_unused]] const bool backgroundMusicResets = SharedState::Register(&BackgroundMusic::ResetStatics);

void BackgroundMusic::Start() {
  if (instance && instance.Get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
  StartRoutine(PlayOnceAnAudioManagerExists());
}

void BackgroundMusic::Update() {
  // A frame without a main camera leaves the position as it was.
  if (Camera* camera = Camera::main()) transform().SetPosition(camera->transform().position());
}

Routine BackgroundMusic::PlayOnceAnAudioManagerExists() {
  co_await WaitUntil([this] { return AudioManager::instance && (!clipReady || clipReady()); });
  AudioManager::instance->Play(MUSIC_CUE);
}

}  // namespace lumora
