#pragma once
// Sound output of a run: owns the OpenAL device and context and gives every playing AudioSource
// a voice. Headless there is no device at all; with no sound device the game runs muted (said
// once). Either way every play is recorded (clip, volume, pitch, time) so tests can assert it.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"

namespace lumora {

class AudioSource;

struct PlayedSound {
  std::string clip;
  std::string object;  // the name of the source's object
  float volume = 0;
  float pitch = 0;
  double time = 0;  // game time
  uint64_t frame = 0;
};

class AudioSystem : public EngineSystem {
 public:
  // headless: no device is opened and no OpenAL call is made. One a run, added to its engine;
  // it leaves the engine's list itself when it goes, whichever of the two goes first.
  explicit AudioSystem(bool headless);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The audio system added to the current engine, or nullptr when it has none.
  static AudioSystem* Find();

  bool hasDevice() const;
  // The most recent plays, oldest first (at most MAX_RECORDS); totalPlays counts them all.
  const std::deque<PlayedSound>& played() const { return played_; }
  uint64_t totalPlays() const { return totalPlays_; }
  int PlayCount(std::string_view clip) const;
  static constexpr size_t MAX_RECORDS = 4096;

  // Frame end: voices follow their sources' volume, pitch and loop; voices of gone sources go.
  void OnFrameEnd() override;
  // A game in the background is silent: the listener is muted until focus comes back.
  void OnFocusChanged(bool focused) override;

 private:
  friend class AudioSource;
  void SourceStarted(AudioSource& source);
  void SourceStopped(AudioSource& source);
  void SourceGone(AudioSource& source);

  struct Device;
  std::unique_ptr<Device> device_;
  std::deque<PlayedSound> played_;
  uint64_t totalPlays_ = 0;
};

}  // namespace lumora
