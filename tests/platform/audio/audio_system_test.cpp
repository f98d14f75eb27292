// Sources keep their own state with or without a device; the system records every play and
// outlives or precedes its sources without harm, with a device or muted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string_view>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "support/audio_fixture.h"

namespace lumora {
namespace {

AudioClip HalfSecondTone() {
  if (AudioClip clip = AudioClip::Find("test/half-second")) return clip;
  std::vector<float> samples(22050);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * static_cast<float>((i / 50) % 2 ? 1 : -1);
  return AudioClip::Create("test/half-second", 44100, std::move(samples));
}

AudioSource* MakeSource(Scene& scene, bool loop = false, float pitch = 1.0f) {
  auto* source = scene.Create("Speaker")->AddComponent<AudioSource>();
  source->clip = HalfSecondTone();
  source->loop = loop;
  source->pitch = pitch;
  return source;
}

struct PlayingCase {
  const char* label;
  bool loop;
  float pitch;
  double seconds;
  bool playing;
};
void PrintTo(const PlayingCase& c, std::ostream* os) { *os << c.label; }

class SourcePlaying : public AudioFixture, public ::testing::WithParamInterface<PlayingCase> {};

TEST_P(SourcePlaying, LastsTheClipsLengthOverItsPitch) {
  AudioSource* source = MakeSource(scene(), GetParam().loop, GetParam().pitch);
  source->Play();
  StepSeconds(GetParam().seconds);
  EXPECT_EQ(source->isPlaying(), GetParam().playing);
}

INSTANTIATE_TEST_SUITE_P(Clip, SourcePlaying,
                         ::testing::Values(PlayingCase{"NearTheEnd", false, 1.0f, 0.45, true},
                                           PlayingCase{"PastTheEnd", false, 1.0f, 0.55, false},
                                           PlayingCase{"FasterEndsSooner", false, 2.0f, 0.3, false},
                                           PlayingCase{"SlowerLasts", false, 0.5f, 0.9, true},
                                           PlayingCase{"LoopGoesOn", true, 1.0f, 5.0, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioFixture, StopAndDeactivationSilenceASourceAndPlayRestartsIt) {
  AudioSource* source = MakeSource(scene(), true);
  source->Play();
  Step(3);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying()) << "a source falls silent with its object";
  source->gameObject()->SetActive(true);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->playCount(), 3);
}

TEST_F(AudioFixture, EveryPlayIsRecordedWithItsVolumePitchAndTime) {
  AudioSource* source = MakeSource(scene());
  Step(30);
  source->volume = 0.4f;
  source->pitch = 1.2f;
  source->Play();
  ASSERT_EQ(audio.played().size(), 1u);
  const PlayedSound& p = audio.played().front();
  EXPECT_EQ(p.clip, "test/half-second");
  EXPECT_EQ(p.object, "Speaker");
  EXPECT_FLOAT_EQ(p.volume, 0.4f);
  EXPECT_FLOAT_EQ(p.pitch, 1.2f);
  EXPECT_NEAR(p.time, 0.5, 1e-9);
  EXPECT_FALSE(audio.hasDevice()) << "a headless run opens no device";
}

// With a device when the machine gives one (CI's null driver does), muted when it does not:
// either way plays are recorded and nothing outlives what it refers to.
class AudioOutputTest : public HeadlessFixture {};

TEST_F(AudioOutputTest, PlaysAndTearsDownInAnyOrderWithOrWithoutADevice) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  Scene& s = scene();
  auto output = std::make_unique<AudioSystem>(false);
  engine().AddSystem(output.get());
  if (std::string_view(std::getenv("ALSOFT_DRIVERS")) == "null") {
    EXPECT_TRUE(output->hasDevice()) << "the null driver gives a device: the OpenAL path runs";
  }

  AudioSource* gone = MakeSource(s);
  AudioSource* looping = MakeSource(s, true, 0.0f);  // a pitch of 0 is kept audible
  gone->Play();
  looping->Play();
  Step(2);
  Destroy(gone->gameObject());
  Step(2);
  looping->volume = 0.2f;
  looping->Play();
  Step(2);
  EXPECT_EQ(output->totalPlays(), 3u);
  EXPECT_TRUE(looping->isPlaying());

  output.reset();  // before the engine and the source it was playing: it leaves the engine itself
  looping->Stop();
  Step(2);
  EXPECT_EQ(AudioSystem::Find(), nullptr);
}

}  // namespace
}  // namespace lumora
