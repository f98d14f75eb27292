#include "ui/audio_manager.h"

namespace lumora {

Ref<AudioManager> AudioManager::instance;

void AudioManager::Awake() { instance = this; }
void AudioManager::Init() { ++initCount; }

}  // namespace lumora
