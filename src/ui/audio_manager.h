#pragma once
// Sound cues and the background music; lives for the whole run.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lumora {

class AudioManager : public Component {
 public:
  static Ref<AudioManager> instance;
  static void ResetStatics() { instance.Reset(); }

  void Awake() override;
  void Init();
  int initCount = 0;
};

}  // namespace lumora
