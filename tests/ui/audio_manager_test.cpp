// Cues through the real AudioManager: the stored switch, the spread of every play, set-up of the
// sources, one manager per scene, and the music that outlives scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>

#include "content/sounds/game_sounds.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "support/audio_fixture.h"
#include "ui/background_music.h"

namespace lumora {
namespace {

// Plays cues through a running AudioManager and checks them against the plays that audio records
// by clip name, volume and pitch. A test either puts a manager into the current scene with
// MakeManager or loads a game scene, where the music starts as well. The manager and the music are
// both reached through a static instance, so the tests step frames after set-up before they rely
// on it. Settings that start-up must see are written before the scene loads.
class AudioManagerTest : public AudioFixture {
 protected:
  // Looks the source up anew on each call, so after a scene load it reflects the current instance.
  // The result is null while no music object exists, so callers assert on it before they use it.
  AudioSource* MusicSource() {
    return BackgroundMusic::instance ? BackgroundMusic::instance->GetComponent<AudioSource>() : nullptr;
  }
};

struct SwitchCase {
  const char* label;
  // Empty means the setting is never written, which tests the default. That is a different case
  // from a stored 0.
  std::optional<int> stored;
  bool plays;
};
// GoogleTest finds this overload by argument lookup and prints the label when a case fails, where
// it would otherwise dump the struct's bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.label; }

class SoundSwitchAtStartUp : public AudioManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundSwitchAtStartUp, DecidesWhetherAnyCuePlays) {
  // Must come before the load: the switch is checked as start-up left it, and nothing here sets it
  // afterwards.
  if (GetParam().stored) settings().SetInt(AudioManager::SOUND_PPREF, *GetParam().stored);
  LoadGameScene(0);
  Step(10);
  ASSERT_TRUE(AudioManager::instance);
  // The loaded scene may have played this cue in its first ten frames, so the check below uses the
  // difference and counts just the one Play call.
  int cashBefore = audio.PlayCount("CollectCash");
  AudioManager::instance->Play("CollectCash");
  Step();
  EXPECT_EQ(AudioManager::instance->isSoundActivated, GetParam().plays);
  EXPECT_EQ(audio.PlayCount("BackgroundMusic"), GetParam().plays ? 1 : 0);
  EXPECT_EQ(audio.PlayCount("CollectCash") - cashBefore, GetParam().plays ? 1 : 0);
  if (!GetParam().plays) {
    EXPECT_EQ(audio.totalPlays(), 0u) << "a cue played with the sound off";
  }
}

// An absent setting expects the same as a stored 1, so sound is on by default. The labels become
// test name suffixes, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stored, SoundSwitchAtStartUp,
                         ::testing::Values(SwitchCase{"Absent", std::nullopt, true}, SwitchCase{"On", 1, true},
                                           SwitchCase{"Off", 0, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioManagerTest, EveryCollectCashPlayVariesWithinHalfTheSpread) {
  AudioManager* manager = MakeManager(scene());
  Step();
  manager->Play("CollectCash");
  manager->Play("CollectCash");
  ASSERT_EQ(audio.played().size(), 2u);
  const PlayedSound& a = audio.played()[0];
  const PlayedSound& b = audio.played()[1];
  EXPECT_EQ(a.clip, "CollectCash");
  EXPECT_NE(a.volume, b.volume);
  EXPECT_NE(a.pitch, b.pitch);

  // The two references above are read before this loop, because further plays may move the
  // recorded elements. With the first two there are 402 samples.
  for (int i = 0; i < 400; ++i) manager->Play("CollectCash");
  auto [vMin, vMax] = std::minmax_element(audio.played().begin(), audio.played().end(),
                                          [](const auto& x, const auto& y) { return x.volume < y.volume; });
  auto [pMin, pMax] = std::minmax_element(audio.played().begin(), audio.played().end(),
                                          [](const auto& x, const auto& y) { return x.pitch < y.pitch; });
  // The spread is five percent either way: volume around 0.75 runs from 0.7125 to 0.7875, and
  // pitch around 1 from 0.95 to 1.05.
  EXPECT_GE(vMin->volume, 0.75f * 0.95f);
  EXPECT_LE(vMax->volume, 0.75f * 1.05f);
  EXPECT_GE(pMin->pitch, 0.95f);
  EXPECT_LE(pMax->pitch, 1.05f);
  // Guards against too small a spread, which the limits above would accept. Volumes below 0.72
  // make up the lowest tenth of the range, so about 40 of 402 even draws should land there.
  EXPECT_LT(vMin->volume, 0.75f * 0.96f) << "the spread is narrower than asked";
  EXPECT_GT(pMax->pitch, 1.04f) << "the spread is narrower than asked";
}

TEST_F(AudioManagerTest, ACueNameThatMatchesNothingIsIgnored) {
  AudioManager* manager = MakeManager(scene());
  Step();
  size_t sources = manager->gameObject()->GetComponents<AudioSource>().size();
  // The near misses differ from a real cue by case or by one trailing space, so the lookup has to
  // match the whole name exactly. The source count shows that a failed lookup adds no source
  // either.
  for (const char* name : {"Nope", "", "collectcash", "CollectCash "}) manager->Play(name);
  Step();
  EXPECT_EQ(audio.totalPlays(), 0u);
  EXPECT_EQ(manager->gameObject()->GetComponents<AudioSource>().size(), sources);
}

TEST_F(AudioManagerTest, SetUpGivesEveryCueOneSourceReusingOnesThatHoldItsClip) {
  scene().BeginBuild();
  GameObject* object = scene().Create("AudioManager");
  auto* existing = object->AddComponent<AudioSource>();
  // The clip is in place before the manager is added, so set-up meets a source it can adopt for
  // the Upgrade cue.
  existing->clip = UpgradeClip();
  auto* manager = object->AddComponent<AudioManager>();
  SetUpAudioManager(*manager);
  scene().EndBuild();
  manager->Init();  // the scene's start-up sets up again
  Step();

  // Set-up has now run twice with one source already present. Equal counts show that neither run
  // added a source for a cue that had one.
  EXPECT_EQ(object->GetComponents<AudioSource>().size(), manager->sounds.size());
  for (const Sound& sound : manager->sounds) {
    SCOPED_TRACE(sound.name);
    ASSERT_TRUE(sound.source);
    EXPECT_EQ(sound.source->clip, sound.clip);
    EXPECT_EQ(sound.source->loop, sound.loop);
    EXPECT_EQ(sound.source->outputAudioMixerGroup, manager->mixerGroup);
  }
  auto upgrade =
      std::find_if(manager->sounds.begin(), manager->sounds.end(), [](auto& s) { return s.name == "Upgrade"; });
  // Equal counts alone would not show which source was kept, so this compares identity with the
  // one made by hand.
  EXPECT_EQ(upgrade->source.Get(), existing);
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItsOwnObject) {
  AudioManager* first = MakeManager(scene());
  Step();
  // Held as a Ref because the object is expected to be destroyed during the next step. The Ref
  // then tests false, where a raw pointer would dangle.
  Ref<GameObject> second = MakeManager(scene(), "AudioManager (2)")->gameObject();
  Step();
  EXPECT_FALSE(second);
  EXPECT_TRUE(AudioManager::instance == first);
  first->Play("Upgrade");
  EXPECT_EQ(audio.PlayCount("Upgrade"), 1);
}

TEST_F(AudioManagerTest, SwitchingOffLetsTheMusicPlayOnAndSilencesLaterCues) {
  LoadGameScene(0);
  Step(5);
  AudioSource* music = MusicSource();
  ASSERT_TRUE(music && music->isPlaying());

  AudioManager::instance->DesactivateSound();
  AudioManager::instance->Play("CollectCash");
  StepSeconds(2);
  // The fallback of -1 is neither of the two stored values, so a switch that was never saved would
  // fail here too.
  EXPECT_EQ(settings().GetInt(AudioManager::SOUND_PPREF, -1), 0);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(audio.PlayCount("CollectCash"), 0);

  AudioManager::instance->ActivateSound();
  AudioManager::instance->Play("CollectCash");
  EXPECT_EQ(settings().GetInt(AudioManager::SOUND_PPREF, -1), 1);
  // Exactly one play, counted without a further step: the cue asked for while the sound was off
  // was dropped, not kept for later.
  EXPECT_EQ(audio.PlayCount("CollectCash"), 1);
}

TEST_F(AudioManagerTest, SceneLoadsKeepOneMusicObjectAndTheMusicGoesOn) {
  LoadGameScene(0);
  Step(5);
  Ref<BackgroundMusic> music = BackgroundMusic::instance;
  ASSERT_TRUE(music);
  ASSERT_EQ(audio.PlayCount("BackgroundMusic"), 1);

  // Goes back to scene 0, where the music first appeared, because reloading that scene is a chance
  // for a second music object to be built.
  for (int scene : {1, 0, 2}) {
    SCOPED_TRACE(scene);
    engine().scenes().LoadScene(scene);
    Step(10);
    EXPECT_EQ(FindObjectsOfType<BackgroundMusic>(true).size(), 1u);
    EXPECT_TRUE(BackgroundMusic::instance == music);
    AudioSource* source = MusicSource();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    // This counter belongs to the one source and catches a restart. The count by clip name below
    // also catches another source playing the same music.
    EXPECT_EQ(source->playCount(), 1) << "the music started again";
    EXPECT_EQ(audio.PlayCount("BackgroundMusic"), 1);
  }
}

TEST_F(AudioManagerTest, TheMusicWaitsForItsClipAndStartsOnceTheFrameAfterItIsMade) {
  bool made = false;
  Scene& s = scene();
  s.BeginBuild();
  // The check is installed before the build ends, so the music has it from its first frame. It
  // captures the flag by reference and therefore sees the later change.
  BuildBackgroundMusic(s)->GetComponent<BackgroundMusic>()->clipReady = [&made] { return made; };
  s.EndBuild();
  MakeManager(scene());
  Step(5);
  EXPECT_EQ(audio.PlayCount("BackgroundMusic"), 0) << "the music started before its clip was made";
  made = true;
  // A single step, so the music must start on the very next frame after the flag turns true. The
  // five frames that follow show that it does not start again.
  Step();
  EXPECT_EQ(audio.PlayCount("BackgroundMusic"), 1);
  Step(5);
  EXPECT_EQ(audio.PlayCount("BackgroundMusic"), 1);
}

TEST_F(AudioManagerTest, TheMusicObjectStaysWithTheMainCamera) {
  Scene& s = scene();
  s.BeginBuild();
  BuildBackgroundMusic(s);
  GameObject* camera = s.Create("Main Camera");
  camera->tag = "MainCamera";
  camera->AddComponent<Camera>();
  camera->transform.localPosition = {3.0f, 14.0f, -9.0f};
  s.EndBuild();
  Step(2);
  ASSERT_TRUE(BackgroundMusic::instance);
  EXPECT_EQ(BackgroundMusic::instance->gameObject()->scene(), &engine().scenes().persistentScene());
  // Moves the camera after the music has had time to reach it. A position copied once at start-up
  // would still read 3, 14, -9 and fail.
  camera->transform.localPosition = {-2.0f, 12.0f, 5.0f};
  Step();
  glm::vec3 at = BackgroundMusic::instance->transform().position();
  EXPECT_FLOAT_EQ(at.x, -2.0f);
  EXPECT_FLOAT_EQ(at.y, 12.0f);
  EXPECT_FLOAT_EQ(at.z, 5.0f);
}

}  // namespace
}  // namespace lumora
