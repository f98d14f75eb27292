// Plain animations: play to the end, rewind, sample, wrap modes.
#include "platform/animation/animation.h"

#include <gtest/gtest.h>

#include "platform/animation/near.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

// The floor rises from y = -1 to y = 0 over the clip.
AnimationClip Rise(float length, WrapMode mode, const char* name = "Rise") {
  // With the two keys y is time / length - 1 between them, so half of any clip made here is at
  // -0.5. The path is looked up from the object holding the Animation.
  AnimationTrack t{.path = "Floor", .property = TrackProperty::LocalPosition};
  t.keys = {{0.0f, glm::vec3(0, -1, 0)}, {length, glm::vec3(0, 0, 0)}};
  return {.name = name, .length = length, .wrapMode = mode, .tracks = {t}};
}

class AnimationTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    GameObject* pad = scene().Create("Pad");
    floor = scene().Create("Floor", pad);
    // Order matters: Rise comes first, so a Play without a name picks it.
    animation = pad->AddComponent<Animation>(
        std::vector<AnimationClip>{Rise(0.6f, WrapMode::Once), Rise(1.0f, WrapMode::Loop, "Bob")});
  }
  float FloorY() const { return floor->transform.localPosition.y; }
  GameObject* floor = nullptr;
  Animation* animation = nullptr;
};

TEST_F(AnimationTest, NothingPlaysUntilAsked) {
  Step(10);
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_EQ(FloorY(), 0.0f);
}

TEST_F(AnimationTest, AOnceClipPlaysToItsEndAndStops) {
  ASSERT_TRUE(animation->Play());  // the first clip when no default is named
  EXPECT_TRUE(animation->IsPlaying("Rise"));
  // The counts take a frame as 1/60 s, so 18 frames are 0.3 s, half of the 0.6 s clip.
  Step(18);
  EXPECT_NEAR(FloorY(), -0.5f, 1e-4f);
  // 35 frames so far, one short of the full 36, so the clip must still be playing.
  Step(17);
  EXPECT_TRUE(animation->IsPlaying());
  Step();
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_EQ(FloorY(), 0.0f);
}

TEST_F(AnimationTest, RewindAndSamplePoseTheStartAtOnce) {
  animation->Play("Rise");
  Step(18);
  animation->Rewind();
  EXPECT_NEAR(FloorY(), -0.5f, 1e-4f);  // rewinding alone does not move anything
  animation->Sample();
  EXPECT_EQ(FloorY(), -1.0f);
  EXPECT_TRUE(animation->IsPlaying());
  // After the rewind the clip has its whole 0.6 s to run again, 36 frames.
  Step(36);
  EXPECT_EQ(FloorY(), 0.0f);

  animation->Play("Rise");
  // Sample poses from the set time with no frame in between: 0.45 of 0.6 s is three quarters, y =
  // -0.25.
  animation->SetTime(0.45);
  animation->Sample();
  EXPECT_NEAR(FloorY(), -0.25f, 1e-4f);
}

TEST_F(AnimationTest, StopRewindsAndHolds) {
  animation->Play("Bob");
  Step(30);
  animation->Stop();
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_EQ(animation->time(), 0.0);
  // Read after Stop, so the check below is that later frames leave the floor alone.
  float held = FloorY();
  Step(10);
  EXPECT_EQ(FloorY(), held);
}

TEST_F(AnimationTest, WrapModesAfterOneAndAQuarterLengths) {
  struct Case {
    WrapMode mode;
    float expectedY;
    bool stillPlaying;
  };
  for (Case c : {Case{WrapMode::Once, 0.0f, false}, Case{WrapMode::Loop, -0.75f, true},
                 Case{WrapMode::PingPong, -0.25f, true}, Case{WrapMode::ClampForever, 0.0f, true}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // The name is the same in each case and Loop and PingPong are still playing when the next
    // begins, so the expected heights need Play to start from time 0.
    animation->clips = {Rise(1.0f, c.mode, "Clip")};
    ASSERT_TRUE(animation->Play("Clip"));
    // 1.25 s of a 1 s clip: Loop wraps to 0.25 s, PingPong has come back to 0.75 s, and Once and
    // ClampForever both stand at the end, but only ClampForever still counts as playing.
    Step(75);
    EXPECT_NEAR(FloorY(), c.expectedY, 1e-4f);
    EXPECT_EQ(animation->IsPlaying(), c.stillPlaying);
  }
}

TEST_F(AnimationTest, AnUnknownClipPlaysNothing) {
  EXPECT_FALSE(animation->Play("Spin"));
  EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(AnimationTest, PlayAutomaticallyStartsWhenTheObjectIsShown) {
  GameObject* pad = scene().Create("Pad2");
  GameObject* floor2 = scene().Create("Floor", pad);
  // Hidden before the component is added, so playAutomatically is already set when the pad is
  // first shown.
  pad->SetActive(false);
  auto* a = pad->AddComponent<Animation>(std::vector<AnimationClip>{Rise(0.5f, WrapMode::Once)});
  a->playAutomatically = true;
  Step(5);
  EXPECT_FALSE(a->IsPlaying());
  pad->SetActive(true);
  EXPECT_TRUE(a->IsPlaying("Rise"));
  Step(30);
  EXPECT_EQ(floor2->transform.localPosition.y, 0.0f);
}

// A stopped animation is passed over by the animation phase until it plays again; it must still
// be found once animations listed before it are gone, and when it was asked to play before it
// was first shown.
TEST_F(AnimationTest, AStoppedAnimationPlaysAgainAfterOthersAreGone) {
  GameObject* early = scene().Create("Early");
  scene().Create("Floor", early);
  GameObject* pad = scene().Create("Pad2");
  GameObject* floor2 = scene().Create("Floor", pad);
  // This one loops, so it is still playing when it is destroyed, while the other has run out by
  // itself.
  auto* gone = early->AddComponent<Animation>(std::vector<AnimationClip>{Rise(0.5f, WrapMode::Loop)});
  auto* a = pad->AddComponent<Animation>(std::vector<AnimationClip>{Rise(0.6f, WrapMode::Once)});
  gone->Play();
  a->Play();
  Step(36);
  EXPECT_FALSE(a->IsPlaying());
  Destroy(early);
  Destroy(animation->gameObject());
  Step(2);  // gone at the end of the first, out of the list in the second
  a->Play();
  Step(18);
  EXPECT_NEAR(floor2->transform.localPosition.y, -0.5f, 1e-4f);
  a->Stop();
  // A height the clip never gives, so any write by the stopped animation would show.
  floor2->transform.localPosition.y = 3.0f;
  Step(5);
  EXPECT_EQ(floor2->transform.localPosition.y, 3.0f);

  GameObject* hidden = scene().Create("Hidden");
  GameObject* floor3 = scene().Create("Floor", hidden);
  hidden->SetActive(false);
  auto* late = hidden->AddComponent<Animation>(std::vector<AnimationClip>{Rise(0.6f, WrapMode::Once)});
  late->Play();
  Step(5);
  EXPECT_EQ(floor3->transform.localPosition.y, 0.0f);
  hidden->SetActive(true);
  // The 5 hidden frames do not count: 18 frames from being shown give exactly half the clip.
  Step(18);
  EXPECT_NEAR(floor3->transform.localPosition.y, -0.5f, 1e-4f);
}

}  // namespace
}  // namespace lumora
