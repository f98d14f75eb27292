// An animal's walk, run and sleep from the speed set each frame, the frozen pose while a dart
// flies, and how long the sleep clip lasts.
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "player/animal_animator.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

// Drives an animal's animator flags through the component on its parent object, with a bare
// controller that has three flags, one idle state and a sleep clip whose name each test can
// choose. A step after creation lets the component take note of the animator's speed; later steps
// turn the Speed field into walking or running, while freezing and sleeping act at once.
AnimatorController Controller(const char* sleepClip) {
  AnimatorController c;
  c.parameters = {{"isWalking", AnimatorParameterType::Bool},
                  {"isRunning", AnimatorParameterType::Bool},
                  {"isDead", AnimatorParameterType::Bool}};
  c.clips = {{.name = "Walk", .length = 1.0f}, {.name = "Run", .length = 0.6f}, {.name = sleepClip, .length = 1.4f}};
  c.states = {{.name = "Idle"}};
  return c;
}

class AnimalAnimatorTest : public HeadlessFixture {
 protected:
  AnimalAnimator* Make(const char* sleepClip = "Sleep_Death", bool canRun = true) {
    GameObject* animal = scene().Create("Animal");
    GameObject* model = scene().Create("Model", animal);
    animator = model->AddComponent<Animator>(Controller(sleepClip));
    // Not the usual 1, so that unfreezing has to bring back the stored speed and not a fixed one.
    animator->speed = 1.2f;
    auto* animalAnimator = animal->AddComponent<AnimalAnimator>();
    animalAnimator->notAbleToRun = !canRun;
    return animalAnimator;
  }
  Animator* animator = nullptr;
};

TEST_F(AnimalAnimatorTest, TheSpeedPicksWalkOrRunAtTheirThresholds) {
  struct Case {
    float speed;
    bool canRun;
    bool walking, running;
  };
  // Both thresholds are exclusive: 0.1 still stands and 1.55 still walks, while 0.11 walks and
  // 1.56 runs. An animal that cannot run walks even at 4.
  for (const Case& c :
       {Case{0.0f, true, false, false}, Case{0.1f, true, false, false}, Case{0.11f, true, true, false},
        Case{1.5f, true, true, false}, Case{1.55f, true, true, false}, Case{1.56f, true, false, true},
        Case{4.0f, true, false, true}, Case{4.0f, false, true, false}, Case{0.05f, false, false, false}}) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << (c.canRun ? "" : ", cannot run"));
    // Each case gets a new animal, and Make points animator at the newest one, so no flags carry
    // over.
    AnimalAnimator* a = Make("Sleep_Death", c.canRun);
    Step();
    a->Speed = c.speed;
    Step();
    EXPECT_EQ(animator->GetBool("isWalking"), c.walking);
    EXPECT_EQ(animator->GetBool("isRunning"), c.running);
  }
}

TEST_F(AnimalAnimatorTest, FreezingHoldsThePoseAndSleepStopsEveryGait) {
  AnimalAnimator* a = Make();
  Step();
  EXPECT_FLOAT_EQ(a->initialAnimatorSpeed, 1.2f);
  a->Speed = 4.0f;
  Step();
  a->Freeze();
  EXPECT_FLOAT_EQ(animator->speed, 0.0f);
  a->UnFreeze();
  EXPECT_FLOAT_EQ(animator->speed, 1.2f);
  // The running flag is still set from the step at speed 4, so Sleep itself must clear it; no step
  // follows before the checks.
  a->Sleep();
  EXPECT_TRUE(animator->GetBool("isDead"));
  EXPECT_FALSE(animator->GetBool("isRunning"));
  EXPECT_FALSE(animator->GetBool("isWalking"));
}

TEST_F(AnimalAnimatorTest, TheDeathClipGivesItsLengthAndHalfASecondAndNoneGivesNothing) {
  // 1.4 + 0.5 = 1.9, with the clip found whatever the case of its name. Without a matching clip
  // the half second is dropped too, giving 0.
  EXPECT_FLOAT_EQ(Make("Sleep_DEATH")->GetDeathAnimationDuration(ResourceType::LION), 1.9f);
  EXPECT_FLOAT_EQ(Make("Sleep")->GetDeathAnimationDuration(ResourceType::LION), 0.0f);
}

}  // namespace
}  // namespace lumora
