/*
 * Fills an audio manager's cue list with the synthesized clips and builds the object that plays
 * the music. Both ask for the music through BackgroundMusicClip, and the manager's music cue
 * borrows that object's source, so the object has to exist first for the cue to find one.
 */
#include "content/sounds/sound_cues.h"

#include "content/sounds/game_sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "ui/audio_manager.h"
#include "ui/background_music.h"

namespace lumora {
namespace {

constexpr const char* OUTPUT_GROUP = "Game";
constexpr float MUSIC_VOLUME = 0.45f;

Sound Cue(const char* name, AudioClip clip) {
  Sound sound;
  sound.name = name;
  sound.clip = clip;
  return sound;
}

AudioSource* MusicSource() {
  BackgroundMusic* music = BackgroundMusic::instance.Get();
  // When the instance is not set, the persistent scene is searched instead; without a music object
  // there either, the result is null.
  if (!music) music = Engine::Current().scenes().persistentScene().FindObjectOfType<BackgroundMusic>(true);
  return music ? music->GetComponent<AudioSource>() : nullptr;
}

}  // namespace

void SetUpAudioManager(AudioManager& manager) {
  manager.mixerGroup = AudioMixerGroup::Get(OUTPUT_GROUP);
  // Clearing first keeps a second call from listing every cue twice.
  manager.sounds.clear();
  manager.sounds.push_back(Cue("CollectCash", CollectCashClip()));
  manager.sounds.push_back(Cue("Upgrade", UpgradeClip()));
  manager.sounds.push_back(Cue("UnlockPlatform", UnlockPlatformClip()));
  manager.sounds.push_back(Cue("Refuse", RefuseClip()));
  manager.sounds.push_back(Cue("Throw", ThrowClip()));
  manager.sounds.push_back(Cue("Hit", HitClip()));
  manager.sounds.push_back(Cue("Collect", CollectClip()));

  Sound music = Cue(BackgroundMusic::MUSIC_CUE, BackgroundMusicClip());
  music.volume = MUSIC_VOLUME;
  music.volumeVariance = 0.0f;  // a spread would retune the whole track
  music.pitchVariance = 0.0f;
  music.loop = true;
  music.source = MusicSource();
  manager.sounds.push_back(music);
}

GameObject* BuildBackgroundMusic(Scene& scene) {
  GameObject* object = scene.Create("BackgroundMusic");
  // The function itself is handed over, not its result, so readiness can be asked again while the
  // worker renders.
  object->AddComponent<BackgroundMusic>()->clipReady = BackgroundMusicClipReady;
  auto* source = object->AddComponent<AudioSource>();
  source->clip = BackgroundMusicClip();
  source->loop = true;
  return object;
}

}  // namespace lumora
