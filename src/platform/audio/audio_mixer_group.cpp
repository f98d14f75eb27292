/*
 * Keeps a process-wide table of named groups, each with a volume; an AudioMixerGroup is an index
 * into it. Get finds a group by name or adds one at volume 1.
 */
#include "platform/audio/audio_mixer_group.h"

#include <algorithm>
#include <vector>

namespace lumora {
namespace {

struct GroupData {
  std::string name;
  float volume = 1.0f;
};

// Index 0 is "no group".
std::vector<GroupData>& Groups() {
  static std::vector<GroupData> groups(1);
  return groups;
}

}  // namespace

AudioMixerGroup AudioMixerGroup::Get(std::string_view name) {
  auto& groups = Groups();
  for (size_t i = 1; i < groups.size(); ++i)
    if (groups[i].name == name) return AudioMixerGroup(static_cast<uint32_t>(i));
  groups.push_back({std::string(name), 1.0f});
  return AudioMixerGroup(static_cast<uint32_t>(groups.size() - 1));
}

const std::string& AudioMixerGroup::name() const {
  auto& groups = Groups();
  return groups[id_ < groups.size() ? id_ : 0].name;
}

float AudioMixerGroup::volume() const {
  auto& groups = Groups();
  // Index 0 and unknown ids read as full volume.
  return id_ != 0 && id_ < groups.size() ? groups[id_].volume : 1.0f;
}

void AudioMixerGroup::SetVolume(float volume) {
  auto& groups = Groups();
  // Index 0 is left alone, so "no group" cannot be turned down.
  if (id_ != 0 && id_ < groups.size()) groups[id_].volume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace lumora
