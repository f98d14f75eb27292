#pragma once
// One named cue of the audio manager: its clip and how it is played.
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/object.h"

namespace lumora {

struct Sound {
  std::string name;
  AudioClip clip;
  float volume = 0.75f;
  float volumeVariance = 0.1f;  // relative spread, drawn around the base on every play
  float pitch = 1.0f;
  float pitchVariance = 0.1f;
  bool loop = false;
  AudioMixerGroup mixerGroup;  // not used by the manager
  Ref<AudioSource> source;     // assigned at set-up
};

}  // namespace lumora
