#pragma once
// A sound's samples, mono float in [-1, 1] at a given rate. A clip is registered once by name and
// kept for the run; clips never change, so every source that plays one shares the same data.
// A clip may be rendered on first use: its length is known at once, its samples are made when
// something first reads them (a headless run that only counts plays never renders music).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

class AudioClip {
 public:
  AudioClip() = default;

  // Registers samples under a name. A name already registered keeps its first samples: content
  // asks again on every scene build and gets the clip it made the first time.
  static AudioClip Create(std::string_view name, int frequency, std::vector<float> samples);
  // Samples made by render on first use; render must give exactly sampleCount samples.
  using Renderer = std::function<std::vector<float>()>;
  static AudioClip Create(std::string_view name, int frequency, size_t sampleCount, Renderer render);
  // The clip of that name, or an empty one.
  static AudioClip Find(std::string_view name);

  explicit operator bool() const { return id_ != 0; }
  bool operator==(const AudioClip&) const = default;
  uint32_t id() const { return id_; }

  const std::string& name() const;  // "" for the empty clip
  int frequency() const;
  size_t sampleCount() const;
  std::span<const float> samples() const;
  double length() const;  // seconds

 private:
  explicit AudioClip(uint32_t id) : id_(id) {}
  uint32_t id_ = 0;
};

}  // namespace lumora
