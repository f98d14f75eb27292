/*
 * Mixes notes into a float buffer by summing decaying sine partials under a common envelope, with
 * helpers for pitch, sample counts and levels. AddNote only adds, so notes can overlap freely and
 * Normalize belongs after the last one.
 */
#include "content/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumora::synth {

// Note 69 is 440 Hz and 12 steps double it: 81 gives 880 Hz, 60 about 261.6 Hz.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

size_t SamplesFor(double seconds) { return static_cast<size_t>(std::lround(seconds * SAMPLE_RATE)); }

void AddNote(std::vector<float>& out, double start, double seconds, double frequency, double gain, const Tone& tone,
             bool wrap) {
  if (out.empty()) return;
  const size_t n = SamplesFor(seconds);
  const size_t first = SamplesFor(start);
  const size_t attack = std::max<size_t>(1, SamplesFor(tone.attack));
  // Capped at the note's length, so a very short note is all fade; the minimum of one sample keeps
  // the division below valid.
  const size_t release = std::min(n, std::max<size_t>(1, SamplesFor(tone.release)));
  const size_t sustain = SamplesFor(tone.sustain);
  const double dt = 1.0 / SAMPLE_RATE;

  // Shared envelope: attack, then the end's fade; each partial adds its own decay.
  std::vector<double> note(n, 0.0);
  for (const Partial& p : tone.partials) {
    const double w = 2.0 * std::numbers::pi * frequency * p.ratio * dt;
    if (w >= std::numbers::pi) continue;  // above Nyquist
    // A phasor turned by a fixed step each sample: cheaper than sin() and exact enough for seconds.
    const double cw = std::cos(w), sw = std::sin(w);
    const double fall = std::exp(-dt / p.decay);
    double re = 1.0, im = 0.0, level = p.amplitude;
    for (size_t i = 0; i < n; ++i) {
      // The sine part starts at 0, so each partial sets in without a jump.
      note[i] += im * level;
      const double nre = re * cw - im * sw;
      im = re * sw + im * cw;
      re = nre;
      if (i >= sustain) level *= fall;
    }
  }
  for (size_t i = 0; i < n; ++i) {
    double env = i < attack ? static_cast<double>(i) / attack : 1.0;
    // The last sample has left = 1, where the cosine is 1 and the envelope exactly 0, so the note
    // ends without a click.
    if (size_t left = n - i; left <= release) env *= 0.5 - 0.5 * std::cos(std::numbers::pi * (left - 1) / release);
    size_t at = first + i;
    if (at >= out.size()) {
      if (!wrap) break;
      at %= out.size();
    }
    out[at] += static_cast<float>(note[i] * env * gain);
  }
}

void Normalize(std::vector<float>& out, float peak) {
  float loudest = Peak(out);
  // Silence has no peak to scale by and stays as it is.
  if (loudest <= 0.0f) return;
  const float scale = peak / loudest;
  for (float& s : out) s *= scale;
}

float Peak(std::span<const float> samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

float Rms(std::span<const float> samples) {
  if (samples.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / samples.size()));
}

}  // namespace lumora::synth
