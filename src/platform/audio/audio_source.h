#pragma once
// Plays one clip at a time, heard the same everywhere (interface cues and music). The source
// keeps its own state (playing, since when, how often) with or without a sound device; the
// audio system, when there is one, turns it into sound and records every play.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/engine/component.h"

namespace lumora {

class AudioSource : public Component {
 public:
  AudioClip clip;
  AudioMixerGroup outputAudioMixerGroup;
  float volume = 1.0f;  // 0..1, times the group's volume
  float pitch = 1.0f;   // playback speed; kept above 0 when heard
  bool loop = false;

  // From the start of the clip; a source already playing starts again.
  void Play();
  void Stop();
  bool isPlaying() const;
  // Real seconds since the last Play began, or 0 when stopped.
  double playingFor() const;
  int playCount() const { return playCount_; }

  // A source falls silent with its object.
  void OnDisable() override;
  void OnDestroy() override;

  float effectivePitch() const { return pitch > MIN_PITCH ? pitch : MIN_PITCH; }
  static constexpr float MIN_PITCH = 0.01f;

 private:
  bool playing_ = false;
  double startedAt_ = 0;  // real time, so a paused game (time scale 0) does not stretch a cue
  int playCount_ = 0;
};

}  // namespace lumora
