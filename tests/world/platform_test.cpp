/*
 * Checks how a pad is priced, shown, paid for and unlocked. A typical test builds a small zoo,
 * puts the keeper on a pad, steps single frames and then compares the pad's state, the gold left
 * and the number stored under the pad's id. That stored number holds a partial payment until the
 * purchase and a special code after it. Stored settings outlive a scene, so calling Build a second
 * time within a test plays the part of a restart, with the gold passed in again by hand.
 */
#include <gtest/gtest.h>

#include "content/sounds/sound_cues.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/scene.h"
#include "platform/ui/text.h"
#include "tutorial/onboarding_manager.h"
#include "ui/audio_manager.h"
#include "world/pad_scene.h"

namespace lumora::test {
namespace {

struct PriceCase {
  float distance;
  int floorPrice;
  int enclosurePrice;
};

class PriceTest : public ::testing::TestWithParam<PriceCase> {};

// Every price is a multiple of ten. An enclosure costs about five times a floor but is not five
// times the rounded floor price: at distance 30 that would be 2750, and the table has 2760.
TEST_P(PriceTest, GrowsWithDistanceInStepsOfTen) {
  EXPECT_EQ(Platform::ComputeCost(GetParam().distance, PLATFORM_TYPE::DEFAULT), GetParam().floorPrice);
  EXPECT_EQ(Platform::ComputeCost(GetParam().distance, PLATFORM_TYPE::DECORATION), GetParam().floorPrice);
  EXPECT_EQ(Platform::ComputeCost(GetParam().distance, PLATFORM_TYPE::ENCLOSURE), GetParam().enclosurePrice);
}

// The largest price, 2147483520, is 2^31 - 128, the largest float that still fits an int. Test
// names may hold only letters, digits and underscores, so the distance is cut to a whole number;
// two distances with the same whole part would clash.
INSTANTIATE_TEST_SUITE_P(Distances, PriceTest,
                         ::testing::Values(PriceCase{0.0f, 0, 0}, PriceCase{10.0f, 120, 600},
                                           PriceCase{30.0f, 550, 2760}, PriceCase{40.0f, 4410, 22090},
                                           // Far beyond any island the raw figure overflows an int: clamped first.
                                           PriceCase{5000.0f, 2147483520, 2147483520}),
                         [](const auto& info) { return "d" + std::to_string(static_cast<int>(info.param.distance)); });

class PlatformTest : public PadScene {};

// A pad at the centre of the floor whose price is given outright instead of following from its
// distance.
PadLayout Floor(float price) {
  return {"Pad_A", {0.0f, 0.0f}, PLATFORM_TYPE::DEFAULT, ResourceType::ELEPHANT, false, true, static_cast<int>(price)};
}

TEST_F(PlatformTest, PaysAPriceOf550InStepsOfNineOver62Frames) {
  Build({Floor(550)}, 10000);
  Platform* pad = platforms[0];
  ASSERT_TRUE(pad->gameObject()->activeSelf());
  StepOnto(pad);
  // 61 steps of 9 make 549, which leaves 1 to pay. A last step that took a full 9 would overcharge
  // by 8.
  Step(61);
  EXPECT_EQ(pad->currentUserPayment, 61 * 9);
  EXPECT_EQ(Gold(), 10000 - 549);
  Step();  // the last step is the 1 gold left
  EXPECT_EQ(pad->currentUserPayment, 550);
  EXPECT_EQ(Gold(), 10000 - 550);
  // The full price is in, but the unlocking comes one frame later, so a frame exists in which the
  // pad is paid and still locked.
  EXPECT_FALSE(pad->unlocked);
  Step();
  EXPECT_TRUE(pad->unlocked);
  EXPECT_EQ(Stored(pad), Platform::UNLOCKED_PPREF_CODE);
  EXPECT_FALSE(pad->canvas->activeSelf());
  EXPECT_FALSE(pad->placeHolderObject->activeSelf());
  EXPECT_TRUE(pad->floor->transform.Find("Ground")->gameObject()->activeInHierarchy());
  EXPECT_EQ(services().haptics().tapCount(), 1);
  Step(5);
  EXPECT_EQ(Gold(), 10000 - 550) << "a bought pad takes nothing more";
}

TEST_F(PlatformTest, KeepsAPartialPaymentOverARestart) {
  Build({Floor(1000)}, 100000);
  StepOnto(platforms[0]);
  Step(20);  // 20 steps of 15
  StepOff();
  // The pad needs a frame to notice that the keeper has left, and the payment must be in the store
  // by then.
  Step();
  EXPECT_EQ(Stored(platforms[0]), 300);

  // Build overwrites the stored gold, so the 300 already paid is taken off here. The pad has to
  // find its payment again under the same id.
  Build({Floor(1000)}, 100000 - 300);
  Platform* pad = platforms[0];
  EXPECT_EQ(pad->currentUserPayment, 300);
  EXPECT_EQ(pad->priceText->text, "700");
  StepOnto(pad);
  ASSERT_TRUE(StepUntil([pad] { return pad->unlocked; }, 200));
  EXPECT_EQ(Gold(), 100000 - 1000);
}

TEST_F(PlatformTest, EnteringWithNoGoldStoresThePaymentAndStops) {
  Build({Floor(550)}, 0);
  Platform* pad = platforms[0];
  StepOnto(pad);
  Step();
  EXPECT_FALSE(pad->isPaying);
  EXPECT_TRUE(settings().HasKey(pad->GetUniqueId()));
  EXPECT_EQ(Stored(pad), 0);
  // Gold that arrives while the keeper still stands there does not restart the payment.
  inventory->GainResource(1000, ResourceType::GOLD);
  // Payment starts on entering the pad, not while standing on it, so the keeper has to leave for a
  // frame and come back. The first frame back takes 9.
  Step(3);
  EXPECT_EQ(Gold(), 1000);
  StepOff();
  Step();
  StepOnto(pad);
  Step();
  EXPECT_EQ(Gold(), 1000 - 9);
}

// With too little gold the pad takes what there is, then says no once: a soft sound, its price
// shaking and flushed red for a moment, then back at rest; the keeper walks on unhindered.
class PadRefusalTest : public PlatformTest {
 protected:
  // The audio system is a member, so it exists before this body runs and is destroyed after the
  // destructor's body. Adding and removing it here means the engine does not keep a pointer to a
  // dead system.
  PadRefusalTest() { engine().AddSystem(&audio); }
  ~PadRefusalTest() override { engine().RemoveSystem(&audio); }
  AudioSystem audio{true};
};

TEST_F(PadRefusalTest, APadThatCannotBePaidRefusesOnceAndItsPriceShakesRedThenRests) {
  Build({Floor(550)}, 18);
  Scene& s = ActiveScene();
  s.BeginBuild();
  SetUpAudioManager(*s.Create("AudioManager")->AddComponent<AudioManager>());
  s.EndBuild();
  Platform* pad = platforms[0];
  GameObject* display = pad->canvas.Get();
  Text* price = display->GetComponentInChildren<Text>(true);
  // Position and colour are noted before the keeper steps on. The refusal must bring back exactly
  // these values, as they are compared without a tolerance; a shake that added up small offsets
  // could drift.
  const glm::vec3 rest = display->transform.localPosition;
  const glm::vec4 white = price->color;

  StepOnto(pad);
  Step(4);  // 9 and 9: the gold runs out, then the refusal
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(Stored(pad), 18);
  EXPECT_FALSE(pad->isPaying);
  EXPECT_EQ(audio.PlayCount(Platform::REFUSE_SOUND), 1);
  Step(3);
  EXPECT_GT(glm::distance(display->transform.localPosition, rest), 0.01f) << "the price shakes";
  EXPECT_GT(price->color.r, price->color.g + 0.3f) << "and flushes red";

  StepSeconds(Platform::REFUSAL_SECONDS + 0.1);
  EXPECT_EQ(display->transform.localPosition, rest);
  EXPECT_EQ(price->color, white);
  EXPECT_EQ(audio.PlayCount(Platform::REFUSE_SOUND), 1) << "said once while the keeper stands there";
  EXPECT_EQ(keeper->transform.position(), pad->transform().TransformPoint(Platform::relativeCenterPosition))
      << "the keeper is not stopped or moved";

  // Back on the pad with nothing: nothing taken, refused again.
  StepOff();
  Step();
  StepOnto(pad);
  // The 18 paid earlier stays stored: a refusal neither returns it nor loses it.
  Step(2);
  EXPECT_EQ(Stored(pad), 18);
  EXPECT_EQ(audio.PlayCount(Platform::REFUSE_SOUND), 2);
}

TEST_F(PlatformTest, AnEnclosurePadWithOneSampleOffTheMeshIsShownLockedAndTakesNothing) {
  PadLayout layout{"EnclosurePad_A", {0.0f, 0.0f}, PLATFORM_TYPE::ENCLOSURE, ResourceType::GIRAFFE, false, true, 500};
  PadLayout whole = layout;
  whole.name = "EnclosurePad_B";
  whole.cell = {16.0f, 16.0f};
  // The back-right sample of the first pad falls in a hole; every side sample stays on ground.
  Build({layout, whole}, 10000, {glm::vec3(4.5f, 0.0f, -4.5f)});
  Platform* locked = platforms[0];
  EXPECT_TRUE(locked->gameObject()->activeSelf());
  EXPECT_TRUE(locked->lockerCanvas->activeSelf());
  EXPECT_FALSE(platforms[1]->lockerCanvas->activeSelf());
  StepOnto(locked);
  Step(10);
  EXPECT_EQ(Gold(), 10000);
  EXPECT_FALSE(locked->isPaying);

  StepOff();
  Step();
  // The second pad is the control: with the same gold and the same keeper it does take payment, so
  // the first one was held back by its lock.
  StepOnto(platforms[1]);
  Step(3);
  EXPECT_LT(Gold(), 10000);
}

TEST_F(PlatformTest, APadWithNoSideSampleOnTheMeshStaysHidden) {
  // The floor reaches 30 units from its centre, so a pad at 60 has no ground near it.
  PadLayout far{"Pad_Far", {60.0f, 0.0f}, PLATFORM_TYPE::DEFAULT, ResourceType::ELEPHANT, false, true, 100};
  Build({Floor(100), far}, 0);
  EXPECT_TRUE(platforms[0]->gameObject()->activeSelf());
  EXPECT_FALSE(platforms[1]->gameObject()->activeSelf());
}

TEST_F(PlatformTest, BuyingAnEnclosureUnlocksItsSpeciesOnceWithItsEventAndLevel) {
  PadLayout layout{"EnclosurePad_A", {0.0f, 0.0f}, PLATFORM_TYPE::ENCLOSURE, ResourceType::GIRAFFE, false, true, 100};
  PadLayout elephant{"EnclosurePad_E", {16.0f, 16.0f}, PLATFORM_TYPE::ENCLOSURE, ResourceType::ELEPHANT, true};
  MakeSdkReady();
  Build({layout, elephant}, 10000);
  Platform* pad = platforms[0];
  StepOnto(pad);
  ASSERT_TRUE(StepUntil([pad] { return pad->unlocked; }, 100));
  Step(2);
  EXPECT_EQ(settings().GetInt("GIRAFFE", 0), 1);
  EXPECT_EQ(AnalyticsCount("enclosure_GIRAFFE"), 1);
  // The elephant is always counted, so the first other enclosure reports level 20.
  EXPECT_EQ(services().publisher().levelsCompleted(), std::vector<int64_t>{20});
  EXPECT_TRUE(pad->waypoint);

  // After a restart the bought pad activates again, silently.
  Build({layout, elephant}, 0);
  Step(2);
  EXPECT_TRUE(platforms[0]->unlocked);
  EXPECT_EQ(AnalyticsCount("enclosure_GIRAFFE"), 1);
  EXPECT_EQ(services().publisher().levelsCompleted().size(), 1u);
}

TEST_F(PlatformTest, APadAtTheOriginCostsNothingAndIsBoughtWithNoGold) {
  PadLayout layout{"Pad_Origin", {1.0f, 0.0f}, PLATFORM_TYPE::DEFAULT};
  layout.cell = {1.0f, 0.0f};
  Build({layout}, 0);
  Platform* pad = platforms[0];
  // Moved after the build, so the cost has to be worked out again. At distance 0 it is 0, and
  // having nothing left to pay must lead to the unlock, not to the refusal for lack of gold.
  pad->transform().SetPosition({0.0f, 0.0f, 0.0f});
  pad->DefineCost();
  EXPECT_EQ(pad->initialCost, 0);
  StepOnto(pad);
  Step(2);
  EXPECT_TRUE(pad->unlocked);
}

}  // namespace
}  // namespace lumora::test
