#pragma once
// Sound cues by name, one manager per scene. Every play varies volume and pitch a little so a
// repeated cue does not sound the same twice; the stored "SOUND" switch turns later plays off.
#include <string_view>
#include <vector>

#include "platform/audio/audio_mixer_group.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "ui/sound.h"

namespace lumora {

class AudioManager : public Component {
 public:
  static Ref<AudioManager> instance;
  static void ResetStatics() { instance.Reset(); }
  static constexpr const char* SOUND_PPREF = "SOUND";

  AudioMixerGroup mixerGroup;  // the output of every cue
  std::vector<Sound> sounds;
  bool isSoundActivated = true;
  std::vector<Ref<AudioSource>> sources;  // the sources found on this object at set-up

  void Awake() override;
  void Start() override;
  // Set-up; runs when the manager wakes and again when its scene starts. A manager made while
  // another is live removes its own object.
  void Init();
  void Play(std::string_view sound);
  void ActivateSound();
  void DesactivateSound();

 private:
  void StopPlaying(std::string_view sound);
  Sound* FindSound(std::string_view name);
  AudioSource* SourceWithClipOf(const Sound& sound) const;
  static void VaryVolumeAndPitch(const Sound& sound, AudioSource& source);
};

}  // namespace lumora
