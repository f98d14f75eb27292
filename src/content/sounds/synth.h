#pragma once
// A small additive synthesizer for the game's cues and music: a note is a few sine partials,
// each with its own exponential decay, under a short attack and a smooth end.
#include <span>
#include <vector>

namespace lumora::synth {

constexpr int SAMPLE_RATE = 44100;

struct Partial {
  double ratio;      // of the note's frequency
  double amplitude;  // relative
  double decay;      // seconds for the partial to fall to 1/e
};

struct Tone {
  std::vector<Partial> partials;
  double attack = 0.005;  // seconds of linear rise: no click at the onset
  double sustain = 0.0;   // seconds the partials hold before they start decaying
  double release = 0.04;  // seconds of the raised-cosine fade at the note's end
};

double MidiToHz(double note);
size_t SamplesFor(double seconds);

// Adds a note lasting `seconds` (release included) at `start` seconds. With wrap, what passes
// the end of the buffer continues at its start, so a looping track has no seam.
void AddNote(std::vector<float>& out, double start, double seconds, double frequency, double gain, const Tone& tone,
             bool wrap = false);

// Scales so the loudest sample is `peak`.
void Normalize(std::vector<float>& out, float peak);

float Peak(std::span<const float> samples);
float Rms(std::span<const float> samples);

}  // namespace lumora::synth
