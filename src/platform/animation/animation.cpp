/*
 * Plays one clip at a time from a list and writes its sampled values to the parts below the
 * object. Play selects a clip and wakes the component, Animate advances the time and calls Sample,
 * and Sample binds track paths to parts before it applies the values. Stop puts the component back
 * to rest, so the animation phase skips it until the next Play.
 */
#include "platform/animation/animation.h"

#include <fmt/format.h>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace lumora {

void Animation::AddClip(AnimationClip added) {
  clips.push_back(std::move(added));
  bound_.clear();
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  for (const AnimationClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

const AnimationClip* Animation::currentClip() const {
  return current_ >= 0 && current_ < static_cast<int>(clips.size()) ? &clips[current_] : nullptr;
}

bool Animation::Play() {
  if (!clip.empty()) return Play(clip);
  if (clips.empty()) {
    LogOnce(fmt::format("animation-empty:{}", gameObject()->name),
            fmt::format("animation on '{}' has no clip to play", gameObject()->name));
    return false;
  }
  return Play(clips.front().name);
}

bool Animation::Play(std::string_view name) {
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name != name) continue;
    current_ = static_cast<int>(i);
    time_ = 0.0;
    playing_ = true;
    SetResting(false);
    return true;
  }
  LogOnce(fmt::format("animation-clip:{}:{}", gameObject()->name, name),
          fmt::format("animation on '{}' has no clip named '{}'", gameObject()->name, name));
  return false;
}

// Rewinds the time but writes no pose, so the parts stay as last sampled.
void Animation::Stop() {
  playing_ = false;
  SetResting(true);
  time_ = 0.0;
}

void Animation::Rewind() { time_ = 0.0; }

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationClip* c = currentClip();
  return playing_ && c && c->name == name;
}

void Animation::OnEnable() {
  AnimatedComponent::OnEnable();
  if (playAutomatically) Play();
}

void Animation::Bind(size_t clipIndex) {
  if (bound_.size() != clips.size()) bound_.assign(clips.size(), {});
  // The clips are open to change: a binding is kept only while its paths still match.
  Binding& b = bound_[clipIndex];
  const AnimationClip& c = clips[clipIndex];
  bool same = b.paths.size() == c.tracks.size();
  // An empty part also fails the match, so a missing part is searched for again at each sample and
  // is picked up once it exists.
  for (size_t i = 0; same && i < c.tracks.size(); ++i) same = b.paths[i] == c.tracks[i].path && b.parts[i];
  if (same) return;
  b.paths.clear();
  b.parts.clear();
  for (const AnimationTrack& track : c.tracks) {
    Transform* part = FindPath(transform(), track.path);
    if (!part)
      LogOnce(
          fmt::format("animation-path:{}:{}", gameObject()->name, track.path),
          fmt::format("clip '{}' on '{}' animates '{}', which is not there", c.name, gameObject()->name, track.path));
    b.paths.push_back(track.path);
    // An entry is added even for a missing part, because Sample indexes parts by track number.
    b.parts.emplace_back(part ? part->gameObject() : nullptr);
  }
}

void Animation::Sample() {
  const AnimationClip* c = currentClip();
  if (!c) return;
  Bind(static_cast<size_t>(current_));
  // time_ itself runs on unwrapped: a looping clip of 2 s at time 5 is sampled at 1.
  float t = c->WrapTime(time_);
  const auto& parts = bound_[current_].parts;
  for (size_t i = 0; i < c->tracks.size(); ++i)
    if (GameObject* part = parts[i].Get())
      ApplyTrackValue(part->transform, c->tracks[i].property, c->tracks[i].Sample(t));
}

void Animation::Animate(float deltaTime) {
  const AnimationClip* c = currentClip();
  if (!playing_ || !c) return;
  time_ += static_cast<double>(deltaTime) * speed;
  // Posing comes before the end check because Stop rewinds. A Once clip of 1 s stepped by 0.4
  // reaches 1.2, is posed at the clamped 1.0, and only then stops.
  Sample();
  // Sixty float frame times make a second only to within a few ulps.
  if (c->wrapMode == WrapMode::Once && time_ >= c->length - 1e-6) Stop();
}

}  // namespace lumora
