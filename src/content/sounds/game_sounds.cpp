#include "content/sounds/game_sounds.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <future>
#include <memory>
#include <numbers>

#include "content/sounds/music_track.h"
#include "content/sounds/synth.h"
#include "platform/audio/audio_system.h"

namespace lumora {
namespace {

using synth::AddNote;
using synth::MidiToHz;
using synth::Tone;

constexpr float CUE_PEAK = 0.8f;

const Tone& Bell() {
  static const Tone tone{
      {{1.0, 1.0, 0.16}, {2.0, 0.45, 0.09}, {2.76, 0.25, 0.05}, {5.4, 0.1, 0.025}}, 0.0015, 0.0, 0.03};
  return tone;
}

const Tone& Mallet() {
  static const Tone tone{{{1.0, 1.0, 0.22}, {2.0, 0.3, 0.1}, {3.0, 0.12, 0.06}, {4.0, 0.1, 0.04}}, 0.003, 0.0, 0.04};
  return tone;
}

// Round and bright, a toy horn: odd and even harmonics falling off, a short hold.
const Tone& Horn() {
  static const Tone tone{
      {{1.0, 1.0, 0.7}, {2.0, 0.5, 0.5}, {3.0, 0.3, 0.35}, {4.0, 0.18, 0.25}, {5.0, 0.1, 0.2}}, 0.012, 0.18, 0.08};
  return tone;
}

// Soft and round, a wooden knock: the low partials ring a little, the upper ones are gone at once.
const Tone& Knock() {
  static const Tone tone{{{1.0, 1.0, 0.07}, {1.5, 0.35, 0.03}, {2.3, 0.2, 0.015}}, 0.002, 0.0, 0.03};
  return tone;
}

constexpr double COIN_SECONDS = 0.55;
constexpr double THROW_SECONDS = 0.42;
constexpr double HIT_SECONDS = 0.3;
constexpr double COLLECT_SECONDS = 0.9;
constexpr double UPGRADE_SECONDS = 0.95;
constexpr double UNLOCK_SECONDS = 1.3;
constexpr double REFUSE_SECONDS = 0.34;

std::vector<float> RenderCoinChime() {
  std::vector<float> out(synth::SamplesFor(COIN_SECONDS), 0.0f);
  AddNote(out, 0.0, 0.25, MidiToHz(83), 0.7, Bell());    // B5
  AddNote(out, 0.075, 0.47, MidiToHz(88), 1.0, Bell());  // E6, the ring that stays
  synth::Normalize(out, CUE_PEAK);
  return out;
}

std::vector<float> RenderUpgradeRise() {
  std::vector<float> out(synth::SamplesFor(UPGRADE_SECONDS), 0.0f);
  const int notes[] = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
  for (int i = 0; i < 5; ++i) {
    double at = 0.07 * i;
    double length = i == 4 ? UPGRADE_SECONDS - at : 0.4;
    AddNote(out, at, length, MidiToHz(notes[i]), 0.6 + 0.1 * i, Mallet());
  }
  AddNote(out, 0.28, 0.6, MidiToHz(100), 0.15, Bell());  // a sparkle above the last note
  synth::Normalize(out, CUE_PEAK);
  return out;
}

std::vector<float> RenderUnlockFanfare() {
  std::vector<float> out(synth::SamplesFor(UNLOCK_SECONDS), 0.0f);
  AddNote(out, 0.0, 0.14, MidiToHz(67), 0.5, Horn());    // G4
  AddNote(out, 0.13, 0.14, MidiToHz(72), 0.55, Horn());  // C5
  const double chordAt = 0.27, chordLength = UNLOCK_SECONDS - 0.27;
  for (int note : {60, 64, 67, 72, 76}) AddNote(out, chordAt, chordLength, MidiToHz(note), 0.4, Horn());
  AddNote(out, chordAt, 0.8, MidiToHz(84), 0.25, Bell());
  AddNote(out, chordAt + 0.09, 0.8, MidiToHz(91), 0.15, Bell());
  synth::Normalize(out, CUE_PEAK);
  return out;
}

// White noise of a fixed seed, so the clip is the same on every run.
class Noise {
 public:
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0;
  }

 private:
  uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// Noise through a band-pass whose centre glides from low to high and back, under a swell that
// peaks early: air pushed aside by something small and fast.
std::vector<float> RenderWhoosh() {
  std::vector<float> out(synth::SamplesFor(THROW_SECONDS), 0.0f);
  Noise noise;
  double low = 0.0, band = 0.0;  // a state-variable filter
  const double n = static_cast<double>(out.size());
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / n;
    const double centre = 500.0 + 2600.0 * std::sin(std::numbers::pi * std::pow(t, 0.7));
    const double f = 2.0 * std::sin(std::numbers::pi * centre / synth::SAMPLE_RATE);
    const double q = 0.55;  // damping: a broad band
    const double high = noise.Next() - low - q * band;
    band += f * high;
    low += f * band;
    const double swell = std::pow(std::sin(std::numbers::pi * std::pow(t, 0.6)), 2.0);
    out[i] = static_cast<float>(band * swell);
  }
  synth::Normalize(out, CUE_PEAK * 0.85f);
  return out;
}

// A low knock whose pitch drops as it dies, with a short pop of filtered noise on top.
std::vector<float> RenderThunk() {
  std::vector<float> out(synth::SamplesFor(HIT_SECONDS), 0.0f);
  const double dt = 1.0 / synth::SAMPLE_RATE;
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) * dt;
    const double pitch = 70.0 + 130.0 * std::exp(-t / 0.03);
    phase += 2.0 * std::numbers::pi * pitch * dt;
    const double attack = std::min(1.0, t / 0.002);
    out[i] = static_cast<float>(std::sin(phase) * std::exp(-t / 0.06) * attack);
  }
  Noise noise;
  double low = 0.0;
  const size_t pop = synth::SamplesFor(0.025);
  for (size_t i = 0; i < pop && i < out.size(); ++i) {
    low += 0.25 * (noise.Next() - low);
    const double fade = 1.0 - static_cast<double>(i) / static_cast<double>(pop);
    const double attack = std::min(1.0, static_cast<double>(i) / static_cast<double>(synth::SamplesFor(0.002)));
    out[i] += static_cast<float>(low * 0.6 * fade * fade * attack);
  }
  AddNote(out, 0.0, 0.16, MidiToHz(67), 0.35, Knock());  // G4: the pop's wooden ring
  // The end fades to nothing, however the partials stand.
  const size_t tail = synth::SamplesFor(0.04);
  for (size_t i = 0; i < tail; ++i)
    out[out.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(tail));
  synth::Normalize(out, CUE_PEAK);
  return out;
}

// Three quick bell notes up a major chord and a sparkle over the last: brighter and longer
// than the coin's chime.
std::vector<float> RenderCatchChime() {
  std::vector<float> out(synth::SamplesFor(COLLECT_SECONDS), 0.0f);
  const int notes[] = {79, 84, 88};  // G5 C6 E6
  for (int i = 0; i < 3; ++i) {
    const double at = 0.08 * i;
    AddNote(out, at, i == 2 ? COLLECT_SECONDS - at : 0.35, MidiToHz(notes[i]), 0.6 + 0.15 * i, Bell());
    AddNote(out, at, 0.3, MidiToHz(notes[i] - 12), 0.25, Mallet());
  }
  AddNote(out, 0.24, 0.62, MidiToHz(96), 0.2, Bell());    // C7
  AddNote(out, 0.31, 0.55, MidiToHz(100), 0.12, Bell());  // E7
  synth::Normalize(out, CUE_PEAK);
  return out;
}

// Two soft wooden notes stepping down a third: "not yet", never an alarm.
std::vector<float> RenderRefusal() {
  std::vector<float> out(synth::SamplesFor(REFUSE_SECONDS), 0.0f);
  AddNote(out, 0.0, 0.14, MidiToHz(64), 0.5, Mallet());    // E4
  AddNote(out, 0.12, 0.22, MidiToHz(60), 0.45, Mallet());  // C4
  AddNote(out, 0.12, 0.2, MidiToHz(48), 0.2, Knock());     // C3 under it
  synth::Normalize(out, CUE_PEAK * 0.6);
  return out;
}

AudioClip Lazy(const char* name, double seconds, std::vector<float> (*render)()) {
  if (AudioClip clip = AudioClip::Find(name)) return clip;
  return AudioClip::Create(name, synth::SAMPLE_RATE, synth::SamplesFor(seconds), render);
}

}  // namespace

AudioClip CollectCashClip() { return Lazy("CollectCash", COIN_SECONDS, RenderCoinChime); }
AudioClip UpgradeClip() { return Lazy("Upgrade", UPGRADE_SECONDS, RenderUpgradeRise); }
AudioClip UnlockPlatformClip() { return Lazy("UnlockPlatform", UNLOCK_SECONDS, RenderUnlockFanfare); }
AudioClip RefuseClip() { return Lazy("Refuse", REFUSE_SECONDS, RenderRefusal); }
AudioClip ThrowClip() { return Lazy("Throw", THROW_SECONDS, RenderWhoosh); }
AudioClip HitClip() { return Lazy("Hit", HIT_SECONDS, RenderThunk); }
AudioClip CollectClip() { return Lazy("Collect", COLLECT_SECONDS, RenderCatchChime); }

namespace {
std::atomic<bool> musicMade{true};  // no worker busy with it
}  // namespace

AudioClip BackgroundMusicClip() {
  if (AudioClip clip = AudioClip::Find("BackgroundMusic")) return clip;
  AudioSystem* audio = AudioSystem::Find();
  if (!audio || !audio->hasDevice())
    return AudioClip::Create("BackgroundMusic", synth::SAMPLE_RATE, MusicTrackSampleCount(), RenderMusicTrack);
  musicMade = false;
  auto made = std::make_shared<std::future<std::vector<float>>>(std::async(std::launch::async, [] {
    std::vector<float> samples = RenderMusicTrack();
    musicMade = true;
    return samples;
  }));
  return AudioClip::Create("BackgroundMusic", synth::SAMPLE_RATE, MusicTrackSampleCount(),
                           [made] { return made->get(); });
}

bool BackgroundMusicClipReady() { return musicMade; }

}  // namespace lumora
