#pragma once
// A plain animation: a list of named clips, one of which plays at a time. Play, Stop (which
// also rewinds), Rewind, Sample (pose the parts now at the current time), IsPlaying. A clip in
// Once mode poses its last frame and stops at its end.
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_system.h"
#include "platform/engine/object.h"

namespace lumora {

class GameObject;

class Animation : public AnimatedComponent {
 public:
  Animation() { SetResting(true); }
  explicit Animation(std::vector<AnimationClip> clipList) : clips(std::move(clipList)) { SetResting(true); }

  std::vector<AnimationClip> clips;
  std::string clip;                // the default clip that Play() plays; empty: the first
  bool playAutomatically = false;  // plays the default clip each time the object is shown
  float speed = 1.0f;

  void AddClip(AnimationClip added);
  const AnimationClip* GetClip(std::string_view name) const;
  const AnimationClip* currentClip() const;

  // False (said once in the log) when there is no such clip.
  bool Play();
  bool Play(std::string_view name);
  void Stop();
  void Rewind();
  void Sample();
  bool IsPlaying() const { return playing_; }
  bool IsPlaying(std::string_view name) const;

  // Seconds into the current clip, before its wrap mode.
  double time() const { return time_; }
  void SetTime(double seconds) { time_ = seconds; }

  void OnEnable() override;

 protected:
  void Animate(float deltaTime) override;

 private:
  void Bind(size_t clipIndex);

  int current_ = -1;
  double time_ = 0.0;
  bool playing_ = false;
  struct Binding {
    std::vector<std::string> paths;
    std::vector<Ref<GameObject>> parts;  // per track; empty where the part is missing
  };
  std::vector<Binding> bound_;  // per clip
};

}  // namespace lumora
