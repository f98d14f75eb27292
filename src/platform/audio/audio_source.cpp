/*
 * Keeps playback state from timestamps alone and reports starts, stops and destruction to the
 * audio system when there is one.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/engine/time.h"

namespace lumora {

void AudioSource::Play() {
  playing_ = true;
  startedAt_ = Time::realtimeSinceStartup();
  ++playCount_;
  if (AudioSystem* audio = AudioSystem::Find()) audio->SourceStarted(*this);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  if (AudioSystem* audio = AudioSystem::Find()) audio->SourceStopped(*this);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  if (loop) return clip.length() > 0.0;
  // Real seconds times pitch gives the place in the clip: 3 s at pitch 2 is 6 s in, so a 5 s clip
  // has ended though playing_ is still true.
  return playingFor() * effectivePitch() < clip.length();
}

double AudioSource::playingFor() const { return playing_ ? Time::realtimeSinceStartup() - startedAt_ : 0.0; }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  playing_ = false;
  if (AudioSystem* audio = AudioSystem::Find()) audio->SourceGone(*this);
}

}  // namespace lumora
