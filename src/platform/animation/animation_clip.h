#pragma once
// A clip: curves over the local position, rotation or scale of named parts under the animated
// object, sampled over time. A curve is either keyframes with an interpolation or a function
// of time (procedural walk, run and sleep cycles). Rotations are Euler angles in degrees, so a
// curve may turn a part through more than half a turn.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

class Transform;

enum class WrapMode {
  Once,          // plays to the end, then stops
  Loop,          // starts again from the beginning
  PingPong,      // forward, then backward, and so on
  ClampForever,  // plays to the end and holds the last pose
};

enum class TrackProperty { LocalPosition, LocalRotation, LocalScale };

enum class Interpolation {
  Constant,  // holds each key until the next
  Linear,
  Smooth,  // cubic through the keys, slopes from the neighbouring keys
};

struct Keyframe {
  float time = 0.0f;
  glm::vec3 value{0.0f};
};

struct AnimationTrack {
  std::string path{};  // names of children separated by '/', empty for the animated object itself
  TrackProperty property = TrackProperty::LocalPosition;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<Keyframe> keys{};                // in time order
  std::function<glm::vec3(float)> function{};  // when set, used instead of the keys

  glm::vec3 Sample(float time) const;
};

struct AnimationClip {
  std::string name{};
  float length = 0.0f;  // seconds
  WrapMode wrapMode = WrapMode::Once;
  std::vector<AnimationTrack> tracks{};

  bool looping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
  // The time inside the clip at which a playback time samples, after the wrap mode.
  float WrapTime(double time) const;
  // Length from the last key of any track (for clips built from keys alone).
  void FitLengthToKeys();
};

// A part under root by path, or nullptr.
Transform* FindPath(Transform& root, std::string_view path);

glm::quat EulerDegreesToQuat(glm::vec3 degrees);

void ApplyTrackValue(Transform& target, TrackProperty property, glm::vec3 value);

}  // namespace lumora
