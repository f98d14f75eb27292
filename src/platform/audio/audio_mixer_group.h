#pragma once
// A named output group: every source routed to it is scaled by the group's volume.
#include <cstdint>
#include <string>
#include <string_view>

namespace lumora {

class AudioMixerGroup {
 public:
  AudioMixerGroup() = default;

  // The group of that name, made on first use; groups live for the run.
  static AudioMixerGroup Get(std::string_view name);

  explicit operator bool() const { return id_ != 0; }
  bool operator==(const AudioMixerGroup&) const = default;

  const std::string& name() const;  // "" for no group
  // 1 for no group.
  float volume() const;
  void SetVolume(float volume);

 private:
  explicit AudioMixerGroup(uint32_t id) : id_(id) {}
  uint32_t id_ = 0;
};

}  // namespace lumora
