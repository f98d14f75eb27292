/*
 * Keeps one process-wide table of clips; an AudioClip is only an index into it. Create looks the
 * name up first and appends when it is new, and the getters read through DataOf. Entries are not
 * removed or reordered, so an id stays good for the run.
 */
#include "platform/audio/audio_clip.h"

#include <cassert>
#include <memory>

namespace lumora {
namespace {

struct ClipData {
  std::string name;
  int frequency = 0;
  size_t sampleCount = 0;
  AudioClip::Renderer render;  // empty once rendered
  std::vector<float> samples;
};

// Index 0 is the empty clip.
std::vector<std::unique_ptr<ClipData>>& Clips() {
  // Each entry has its own allocation, so references and spans handed out stay valid when the
  // vector grows.
  static std::vector<std::unique_ptr<ClipData>> clips = [] {
    std::vector<std::unique_ptr<ClipData>> v;
    v.push_back(std::make_unique<ClipData>());
    return v;
  }();
  return clips;
}

ClipData& DataOf(uint32_t id) {
  auto& clips = Clips();
  // An id past the end reads as the empty clip.
  return id < clips.size() ? *clips[id] : *clips[0];
}

}  // namespace

AudioClip AudioClip::Create(std::string_view name, int frequency, std::vector<float> samples) {
  if (AudioClip existing = Find(name)) return existing;
  auto data = std::make_unique<ClipData>();
  data->name = std::string(name);
  data->frequency = frequency;
  data->sampleCount = samples.size();
  data->samples = std::move(samples);
  auto& clips = Clips();
  clips.push_back(std::move(data));
  return AudioClip(static_cast<uint32_t>(clips.size() - 1));
}

AudioClip AudioClip::Create(std::string_view name, int frequency, size_t sampleCount, Renderer render) {
  if (AudioClip existing = Find(name)) return existing;
  auto data = std::make_unique<ClipData>();
  data->name = std::string(name);
  data->frequency = frequency;
  data->sampleCount = sampleCount;
  data->render = std::move(render);
  auto& clips = Clips();
  clips.push_back(std::move(data));
  return AudioClip(static_cast<uint32_t>(clips.size() - 1));
}

AudioClip AudioClip::Find(std::string_view name) {
  if (name.empty()) return {};
  auto& clips = Clips();
  for (size_t i = 1; i < clips.size(); ++i)
    if (clips[i]->name == name) return AudioClip(static_cast<uint32_t>(i));
  return {};
}

const std::string& AudioClip::name() const { return DataOf(id_).name; }
int AudioClip::frequency() const { return DataOf(id_).frequency; }
size_t AudioClip::sampleCount() const { return DataOf(id_).sampleCount; }

std::span<const float> AudioClip::samples() const {
  ClipData& d = DataOf(id_);
  if (d.render) {
    d.samples = d.render();
    // Clearing render marks the clip as done, so it runs once.
    d.render = nullptr;
    assert(d.samples.size() == d.sampleCount && "AudioClip: the renderer gave another length than announced");
    // With asserts compiled out, a wrong length is cut or padded with zeros to match sampleCount.
    d.samples.resize(d.sampleCount);
  }
  return d.samples;
}

double AudioClip::length() const {
  const ClipData& d = DataOf(id_);
  // 44100 samples at 22050 give 2 seconds; the empty clip's rate of 0 gives 0.
  return d.frequency > 0 ? static_cast<double>(d.sampleCount) / d.frequency : 0.0;
}

}  // namespace lumora
