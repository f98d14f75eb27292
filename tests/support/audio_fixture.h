#pragma once
// A headless scene with a recording audio system.
#include "content/sounds/sound_cues.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/scene.h"
#include "support/headless_fixture.h"
#include "ui/audio_manager.h"

namespace lumora {

class AudioFixture : public HeadlessFixture {
 protected:
  AudioFixture() { engine().AddSystem(&audio); }

  // A manager with the game's cue list, made the way a scene makes it.
  AudioManager* MakeManager(Scene& in, const char* name = "AudioManager") {
    in.BeginBuild();
    auto* manager = in.Create(name)->AddComponent<AudioManager>();
    SetUpAudioManager(*manager);
    in.EndBuild();
    return manager;
  }

  AudioSystem audio{true};
};

}  // namespace lumora
