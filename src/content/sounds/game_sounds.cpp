#include "content/sounds/game_sounds.h"

#include "content/sounds/music_track.h"
#include "content/sounds/synth.h"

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

constexpr double COIN_SECONDS = 0.55;
constexpr double UPGRADE_SECONDS = 0.95;
constexpr double UNLOCK_SECONDS = 1.3;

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

AudioClip Lazy(const char* name, double seconds, std::vector<float> (*render)()) {
  if (AudioClip clip = AudioClip::Find(name)) return clip;
  return AudioClip::Create(name, synth::SAMPLE_RATE, synth::SamplesFor(seconds), render);
}

}  // namespace

AudioClip CollectCashClip() { return Lazy("CollectCash", COIN_SECONDS, RenderCoinChime); }
AudioClip UpgradeClip() { return Lazy("Upgrade", UPGRADE_SECONDS, RenderUpgradeRise); }
AudioClip UnlockPlatformClip() { return Lazy("UnlockPlatform", UNLOCK_SECONDS, RenderUnlockFanfare); }

AudioClip BackgroundMusicClip() {
  if (AudioClip clip = AudioClip::Find("BackgroundMusic")) return clip;
  return AudioClip::Create("BackgroundMusic", synth::SAMPLE_RATE, MusicTrackSampleCount(), RenderMusicTrack);
}

}  // namespace lumora
