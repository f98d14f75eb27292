/*
 * Renders the whole music loop into one float buffer. Each bar takes its chord from PROGRESSION
 * and gets eight plucked notes and two bass notes; the MELODY table is then laid over all the
 * bars, and one Normalize at the end sets the level. Notes are added with wrap on, so tails that
 * pass the last bar sound over the first.
 */
#include "content/sounds/music_track.h"

#include <array>

#include "content/sounds/synth.h"

namespace lumora {
namespace {

using synth::AddNote;
using synth::MidiToHz;
using synth::Tone;

constexpr double BEAT = 60.0 / 100.0;
constexpr int BEATS_PER_BAR = 4;
constexpr int BARS = 16;
// 16 bars of 4 beats at 0.6 s make 38.4 s, which is 1,693,440 samples at 44.1 kHz.
constexpr double TRACK_SECONDS = BARS * BEATS_PER_BAR * BEAT;

struct Chord {
  // Lowest note first: ARPEGGIO indexes into this order, and the octave jump in RenderMusicTrack
  // relies on entry 0 being the bottom note.
  std::array<int, 3> voicing;  // close voicing around middle C
  int bass;                    // root, octave 2-3
};
constexpr Chord C{{55, 60, 64}, 48};
constexpr Chord Am{{57, 60, 64}, 45};
constexpr Chord F{{57, 60, 65}, 41};
constexpr Chord G{{55, 59, 62}, 43};
constexpr Chord Em{{55, 59, 64}, 40};

// The last bar sits on the dominant so the end leans back into the first bar.
constexpr std::array<Chord, BARS> PROGRESSION{C, Am, F, G, C, Am, F, G, F, G, Em, Am, F, G, C, G};

// Bars and beats count from 0, and a note's length is in beats: {2, 1.5, .5, 76} starts at (2 * 4
// + 1.5) * 0.6 = 5.7 s and is written 0.3 s long.
struct MelodyNote {
  int bar;
  double beat;
  double beats;
  int note;
};
// clang-format off
constexpr MelodyNote MELODY[] = {
  {0, 0, 1, 76}, {0, 1, 1, 79}, {0, 2, .5, 81}, {0, 2.5, .5, 79}, {0, 3, 1, 76},
  {1, 0, 1, 72}, {1, 1, 1, 76}, {1, 2, .5, 74}, {1, 2.5, .5, 72}, {1, 3, 1, 69},
  {2, 0, 1.5, 77}, {2, 1.5, .5, 76}, {2, 2, 1, 74}, {2, 3, 1, 72},
  {3, 0, 1, 74}, {3, 1, 1, 67}, {3, 2, 1, 71}, {3, 3, 1, 74},
  {4, 0, .5, 76}, {4, .5, .5, 79}, {4, 1, 1, 84}, {4, 2, .5, 83}, {4, 2.5, .5, 81}, {4, 3, 1, 79},
  {5, 0, 1, 81}, {5, 1, 1, 76}, {5, 2, 1, 72}, {5, 3, 1, 76},
  {6, 0, .5, 77}, {6, .5, .5, 81}, {6, 1, 1, 84}, {6, 2, 1, 81}, {6, 3, 1, 77},
  {7, 0, 2, 79}, {7, 2, 1, 74}, {7, 3, 1, 71},
  {8, 0, 1, 81}, {8, 1, .5, 81}, {8, 1.5, .5, 79}, {8, 2, 1, 77}, {8, 3, 1, 81},
  {9, 0, 1, 79}, {9, 1, 1, 74}, {9, 2, .5, 71}, {9, 2.5, .5, 74}, {9, 3, 1, 79},
  {10, 0, 1, 76}, {10, 1, 1, 79}, {10, 2, 1, 83}, {10, 3, 1, 79},
  {11, 0, 2, 81}, {11, 2, 1, 84}, {11, 3, 1, 81},
  {12, 0, 1, 84}, {12, 1, 1, 81}, {12, 2, .5, 77}, {12, 2.5, .5, 79}, {12, 3, 1, 81},
  {13, 0, 1, 83}, {13, 1, 1, 79}, {13, 2, 1, 74}, {13, 3, 1, 79},
  {14, 0, .5, 76}, {14, .5, .5, 77}, {14, 1, 1, 79}, {14, 2, 1, 76}, {14, 3, 1, 72},
  {15, 0, 1, 71}, {15, 1, 1, 74}, {15, 2, 1, 79}, {15, 3, 1, 74},
};
// clang-format on

// The tones are never destroyed: the track may still be in the making on a worker thread while
// the run's statics go at exit.
// Wooden bar: the fourth partial gives the knock, gone almost at once.
const Tone& Mallet() {
  static const Tone& tone = *new Tone{{{1.0, 1.0, 0.45}, {4.0, 0.16, 0.06}, {9.9, 0.03, 0.02}}, 0.004, 0.0, 0.05};
  return tone;
}
const Tone& Pluck() {
  static const Tone& tone = *new Tone{{{1.0, 1.0, 0.35}, {2.0, 0.22, 0.16}, {3.0, 0.07, 0.09}}, 0.006, 0.0, 0.05};
  return tone;
}
const Tone& Bass() {
  static const Tone& tone = *new Tone{{{1.0, 1.0, 0.6}, {2.0, 0.25, 0.3}}, 0.012, 0.08, 0.06};
  return tone;
}

constexpr double MELODY_GAIN = 0.5, CHORD_GAIN = 0.16, BASS_GAIN = 0.42;
constexpr double RING = 0.45;  // seconds a note rings past its written length
constexpr float TRACK_PEAK = 0.8f;
constexpr int ARPEGGIO[8] = {0, 1, 2, 1, 0, 1, 2, 1};

}  // namespace

// The clip is created with this count before its samples exist, so RenderMusicTrack sizes its
// buffer by the same call.
size_t MusicTrackSampleCount() { return synth::SamplesFor(TRACK_SECONDS); }

std::vector<float> RenderMusicTrack() {
  std::vector<float> out(MusicTrackSampleCount(), 0.0f);
  constexpr bool wrap = true;
  for (int bar = 0; bar < BARS; ++bar) {
    const double barStart = bar * BEATS_PER_BAR * BEAT;
    const Chord& chord = PROGRESSION[bar];
    for (int eighth = 0; eighth < 8; ++eighth) {
      // The bottom note returns an octave higher in the second half of the bar: C runs 55 60 64
      // 60, then 67 60 64 60.
      int note = chord.voicing[ARPEGGIO[eighth]] + (eighth >= 4 && ARPEGGIO[eighth] == 0 ? 12 : 0);
      double accent = eighth % 2 == 0 ? 1.0 : 0.7;
      AddNote(out, barStart + eighth * BEAT / 2, BEAT / 2 + RING, MidiToHz(note), CHORD_GAIN * accent, Pluck(), wrap);
    }
    AddNote(out, barStart, 1.5 * BEAT + RING, MidiToHz(chord.bass), BASS_GAIN, Bass(), wrap);
    // Seven semitones up is the chord's fifth, so over C the bass goes from 48 to 55 on the third
    // beat.
    AddNote(out, barStart + 2 * BEAT, BEAT + RING, MidiToHz(chord.bass + 7), BASS_GAIN * 0.8, Bass(), wrap);
  }
  for (const MelodyNote& m : MELODY) {
    double start = (m.bar * BEATS_PER_BAR + m.beat) * BEAT;
    AddNote(out, start, m.beats * BEAT + RING, MidiToHz(m.note), MELODY_GAIN, Mallet(), wrap);
  }
  // The gains above only balance the voices against each other; overlapping notes add up, so the
  // final level can be set only once all of them are in.
  synth::Normalize(out, TRACK_PEAK);
  return out;
}

}  // namespace lumora
