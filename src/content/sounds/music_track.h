#pragma once
// The looping background music: 16 bars at 100 beats a minute in C major, a mallet melody over
// plucked broken chords and a soft bass. Notes that ring past the last bar are wrapped to the
// first, so the loop point is as smooth as any other moment and nothing fades out at the end.
#include <cstddef>
#include <vector>

namespace lumora {

size_t MusicTrackSampleCount();
std::vector<float> RenderMusicTrack();

}  // namespace lumora
