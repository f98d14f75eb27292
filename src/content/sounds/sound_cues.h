#pragma once
// The cues of a scene's audio manager, and the run-long object that plays the music.
namespace lumora {

class AudioManager;
class GameObject;
class Scene;

// Gives the manager its cue list and output group. The music cue plays on the music object's
// own source when there is one, so the music goes on across scene loads.
void SetUpAudioManager(AudioManager& manager);

// The "BackgroundMusic" object: a BackgroundMusic and a looping source of the music clip.
GameObject* BuildBackgroundMusic(Scene& scene);

}  // namespace lumora
