/*
 * Turns a playback time into values and writes them to transforms. WrapTime maps the running time
 * into the clip, a track's Sample evaluates its function or keys there, and ApplyTrackValue stores
 * the result on a part located by FindPath.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"

namespace lumora {
namespace {

// Averages the slope across both neighbours, or across one at either end. Keys at times 0, 1 and 3
// with values 0, 2 and 6 give (6 - 0) / 3 = 2 at the middle key.
glm::vec3 Slope(const std::vector<Keyframe>& k, size_t i) {
  size_t lo = i == 0 ? 0 : i - 1;
  size_t hi = std::min(i + 1, k.size() - 1);
  float dt = k[hi].time - k[lo].time;
  return dt > 0.0f ? (k[hi].value - k[lo].value) / dt : glm::vec3(0.0f);
}

}  // namespace

glm::vec3 AnimationTrack::Sample(float time) const {
  if (function) return function(time);
  if (keys.empty()) return glm::vec3(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key later than time. The two early returns above ensure that it is neither the
  // first key nor the end, so i and i + 1 are valid. With keys at 0, 1, 1 and 2, time 1 takes the
  // second key at 1, which allows a sudden jump.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  size_t i = static_cast<size_t>(next - keys.begin()) - 1;
  const Keyframe& a = keys[i];
  const Keyframe& b = keys[i + 1];
  float span = b.time - a.time;
  float u = span > 0.0f ? (time - a.time) / span : 1.0f;
  switch (interpolation) {
    case Interpolation::Constant: return a.value;
    case Interpolation::Linear: return glm::mix(a.value, b.value, u);
    case Interpolation::Smooth: {
      float u2 = u * u, u3 = u2 * u;
      // Slopes are per second while u runs from 0 to 1, hence the scaling by span.
      glm::vec3 ma = Slope(keys, i) * span, mb = Slope(keys, i + 1) * span;
      return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * ma + (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * mb;
    }
  }
  return a.value;
}

float AnimationClip::WrapTime(double time) const {
  if (length <= 0.0f) return 0.0f;
  double len = length;
  switch (wrapMode) {
    case WrapMode::Once:
    case WrapMode::ClampForever: return static_cast<float>(std::clamp(time, 0.0, len));
    case WrapMode::Loop: return static_cast<float>(std::fmod(std::max(time, 0.0), len));
    case WrapMode::PingPong: {
      // With a length of 2 the cycle is 4: time 3 gives 4 - 3 = 1, on the way back.
      double m = std::fmod(std::max(time, 0.0), 2.0 * len);
      return static_cast<float>(m <= len ? m : 2.0 * len - m);
    }
  }
  return 0.0f;
}

// Tracks driven by a function add nothing, so a clip made only of those gets length 0 and WrapTime
// then returns 0 throughout.
void AnimationClip::FitLengthToKeys() {
  length = 0.0f;
  for (const AnimationTrack& t : tracks)
    if (!t.keys.empty()) length = std::max(length, t.keys.back().time);
}

Transform* FindPath(Transform& root, std::string_view path) {
  Transform* at = &root;
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    at = at->Find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

glm::quat EulerDegreesToQuat(glm::vec3 degrees) { return glm::quat(glm::radians(degrees)); }

void ApplyTrackValue(Transform& target, TrackProperty property, glm::vec3 value) {
  switch (property) {
    case TrackProperty::LocalPosition: target.localPosition = value; break;
    case TrackProperty::LocalRotation: target.localRotation = EulerDegreesToQuat(value); break;
    case TrackProperty::LocalScale: target.localScale = value; break;
  }
}

}  // namespace lumora
