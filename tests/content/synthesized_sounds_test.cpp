// The synthesized clips: audible, never clipped, and a music loop whose seam cannot be heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "content/sounds/game_sounds.h"
#include "content/sounds/synth.h"

namespace lumora {
namespace {

// The label serves twice, as the test's name and as the name the clip itself must carry. The clip
// is held as a function, so it is synthesized inside the test that needs it.
struct ClipCase {
  const char* label;
  AudioClip (*make)();
  double minSeconds;
};
// GoogleTest finds this by name lookup and prints the label instead of the raw bytes of the
// struct.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.label; }

// The music has to stay last, because ONE_SHOTS takes the rows in front of it by position.
const ClipCase CLIPS[] = {
    {"CollectCash", CollectCashClip, 0.2},
    {"Upgrade", UpgradeClip, 0.3},
    {"UnlockPlatform", UnlockPlatformClip, 0.5},
    {"Throw", ThrowClip, 0.25},
    {"Hit", HitClip, 0.15},
    {"Collect", CollectClip, 0.5},
    {"BackgroundMusic", BackgroundMusicClip, 30.0},
};
// The end pointer is exclusive: rows 0 to 5 are the cues, and row 6, the music, is left out. A new
// cue moves this bound.
const auto ONE_SHOTS = ::testing::ValuesIn(CLIPS, CLIPS + 6);

std::string Label(const ::testing::TestParamInfo<ClipCase>& info) { return info.param.label; }

// Two fixtures over the same cases, since a loop must not fall silent at its ends while a single
// cue must.
class SynthesizedClip : public ::testing::TestWithParam<ClipCase> {};
class OneShotClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SynthesizedClip, IsAudibleBelowFullScaleAndAsLongAsItSays) {
  AudioClip clip = GetParam().make();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip.name(), GetParam().label) << "a cue finds its source by the clip's name";
  EXPECT_EQ(clip.frequency(), 44100);
  std::span<const float> samples = clip.samples();
  EXPECT_EQ(samples.size(), clip.sampleCount());
  EXPECT_GE(clip.length(), GetParam().minSeconds);
  EXPECT_GT(synth::Rms(samples), 0.05f) << "silent";
  EXPECT_LT(synth::Peak(samples), 0.95f) << "at or near full scale: it would clip";
  EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }));
}

TEST_P(OneShotClip, StartsAndEndsInSilence) {
  std::span<const float> s = GetParam().make().samples();
  EXPECT_LT(std::abs(s.front()), 0.01f);
  EXPECT_LT(std::abs(s.back()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Clips, SynthesizedClip, ::testing::ValuesIn(CLIPS), Label);
INSTANTIATE_TEST_SUITE_P(Cues, OneShotClip, ONE_SHOTS, Label);

// The vector is taken by value because nth_element reorders it. The index is rounded down: with 4
// values and p = 0.5 it is 1.5, so the second smallest is returned. The vector must not be empty.
float Percentile(std::vector<float> v, double p) {
  auto at = v.begin() + static_cast<long>(p * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), at, v.end());
  return *at;
}

TEST(BackgroundMusicLoop, TheJumpFromTheLastSampleToTheFirstIsAnOrdinaryStep) {
  std::span<const float> s = BackgroundMusicClip().samples();
  ASSERT_GT(s.size(), 2u);
  // n samples have n - 1 steps between neighbours. The step across the loop point is not among
  // them and is measured separately as the seam.
  std::vector<float> steps(s.size() - 1);
  for (size_t i = 0; i + 1 < s.size(); ++i) steps[i] = std::abs(s[i + 1] - s[i]);
  float seam = std::abs(s.front() - s.back());
  // The seam may be as large as the step that about nine tenths of the track's own steps do not
  // exceed.
  EXPECT_LE(seam, Percentile(steps, 0.9)) << "the loop point clicks";
}

// Music is quieter just before a bar line than just after it, so the seam is compared with the
// other bar lines of the same track: a fade at either side of the loop point stands out.
TEST(BackgroundMusicLoop, TheLoudnessDoesNotDipAroundTheSeam) {
  std::span<const float> s = BackgroundMusicClip().samples();
  const size_t window = synth::SamplesFor(0.05);
  // Four beats at 100 beats per minute last 2.4 s, which is 105840 samples at 44100 Hz; the window
  // of 0.05 s is 2205.
  const size_t bar = synth::SamplesFor(4 * 60.0 / 100.0);
  ASSERT_EQ(s.size() % bar, 0u) << "the loop holds whole bars";
  std::vector<float> before, after;
  // Only inner bar lines are collected: starting one bar in keeps line - window from going below
  // zero, and stopping before the end leaves the seam out of its own yardstick.
  for (size_t line = bar; line < s.size(); line += bar) {
    before.push_back(synth::Rms(s.subspan(line - window, window)));
    after.push_back(synth::Rms(s.subspan(line, window)));
  }
  // Half the median loudness is the limit, so ordinary differences between bars pass.
  EXPECT_GE(synth::Rms(s.last(window)), 0.5f * Percentile(before, 0.5)) << "the track fades out at its end";
  EXPECT_GE(synth::Rms(s.first(window)), 0.5f * Percentile(after, 0.5)) << "the track fades in at its start";
}

}  // namespace
}  // namespace lumora
