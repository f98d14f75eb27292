/*
 * Plays named cues through audio sources on one shared manager object. Setting up pairs each entry
 * of `sounds` with a source, and playing or stopping then finds the entry by name and works on
 * that source. A stored on/off setting, mirrored in `isSoundActivated`, gates playing but not
 * stopping. Unknown names are ignored silently.
 */
#include "ui/audio_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/shared_state.h"
#include "platform/store/stored_settings.h"

namespace lumora {

Ref<AudioManager> AudioManager::instance;
// The bool exists only so that its initializer registers the reset during static initialization.
[[maybe_unused]] const bool audioManagerResets = SharedState::Register(&AudioManager::ResetStatics);

void AudioManager::Awake() { Init(); }

// A missing key reads as 1, so sound starts switched on.
void AudioManager::Start() { isSoundActivated = Settings().GetInt(SOUND_PPREF, 1) != 0; }

void AudioManager::Init() {
  // 1. Only one manager at a time.
  if (instance && instance.Get() != this) {
    // Leaves before `instance` is touched, so the first manager stays in place.
    Destroy(gameObject());
    return;
  }
  // 2. Become the one; find the sources already on this object.
  instance = this;
  // Cleared first so that a repeated Init does not list a source twice.
  sources.clear();
  for (AudioSource* s : gameObject()->GetComponents<AudioSource>()) sources.push_back(s);
  // 3. Every cue gets a source playing its clip. A cue handed a source of its own (the music,
  //    which outlives the scene) keeps it.
  for (Sound& sound : sounds) {
    AudioSource* source = sound.source.Get();
    if (!source && !sources.empty()) source = SourceWithClipOf(sound);
    if (!source) source = gameObject()->AddComponent<AudioSource>();
    source->clip = sound.clip;
    source->loop = sound.loop;
    source->outputAudioMixerGroup = mixerGroup;
    sound.source = source;
  }
}

void AudioManager::Play(std::string_view name) {
  if (!isSoundActivated) return;
  Sound* sound = FindSound(name);
  if (!sound) return;
  // An empty reference gets one more lookup by clip name; without a match the cue stays silent.
  if (!sound->source) sound->source = SourceWithClipOf(*sound);
  AudioSource* source = sound->source.Get();
  if (!source) return;
  VaryVolumeAndPitch(*sound, *source);
  source->Play();
}

void AudioManager::StopPlaying(std::string_view name) {
  Sound* sound = FindSound(name);
  if (!sound) return;
  AudioSource* source = sound->source.Get();
  if (!source) return;
  VaryVolumeAndPitch(*sound, *source);
  source->Stop();
}

void AudioManager::ActivateSound() {
  Settings().SetInt(SOUND_PPREF, 1);
  isSoundActivated = true;
}

void AudioManager::DesactivateSound() {
  Settings().SetInt(SOUND_PPREF, 0);
  isSoundActivated = false;
}

Sound* AudioManager::FindSound(std::string_view name) {
  for (Sound& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

AudioSource* AudioManager::SourceWithClipOf(const Sound& sound) const {
  for (const Ref<AudioSource>& s : sources)
    if (s && s->clip.name() == sound.clip.name()) return s.Get();
  return nullptr;
}

void AudioManager::VaryVolumeAndPitch(const Sound& sound, AudioSource& source) {
  // The variance is the full width of a relative spread: volume 0.5 with variance 0.2 gives 0.45
  // to 0.55.
  source.volume = sound.volume * (1.0f + Random::Range(-sound.volumeVariance / 2.0f, sound.volumeVariance / 2.0f));
  source.pitch = sound.pitch * (1.0f + Random::Range(-sound.pitchVariance / 2.0f, sound.pitchVariance / 2.0f));
}

}  // namespace lumora
