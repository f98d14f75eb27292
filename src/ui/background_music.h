#pragma once
// The one object that plays the looping music: it survives every scene load, starts the music
// once, and stays where the listener is.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace lumora {

class BackgroundMusic : public Component {
 public:
  static Ref<BackgroundMusic> instance;
  static void ResetStatics() { instance.Reset(); }
  static constexpr const char* MUSIC_CUE = "BackgroundMusic";

  // Whether the music's clip can be read now; none: at once. The music starts when it can.
  std::function<bool()> clipReady;

  void Start() override;
  void Update() override;

 private:
  Routine PlayOnceAnAudioManagerExists();
};

}  // namespace lumora
