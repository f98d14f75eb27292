// The interface animations: slides that queue per owner, fades and the shrink, frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "support/headless_fixture.h"
#include "travel/travel.h"
#include "ui/custom_animation.h"
#include "ui/ui_animation.h"

namespace lumora {
namespace {

// Runs the animations' routines as its own, as the HUD and the switches do.
class AnimationRunner : public Component {};

// One CustomAnimation serves all the slides of a test, since the queue under test lives in that
// object. The runner is a separate component that owns the running routines, so stopping it leaves
// the animation object alive.
class CustomAnimationTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    runner = scene().Create("Runner")->AddComponent<AnimationRunner>();
    Step();  // slides move by the frame's duration: start them inside a running game
  }
  GameObject* Element(const char* name, glm::vec3 at = glm::vec3(0.0f)) {
    GameObject* go = scene().Create(name);
    go->transform.localPosition = at;
    return go;
  }
  CustomAnimation animation;
  AnimationRunner* runner = nullptr;
};

TEST_F(CustomAnimationTest, ASecondSlideStartedAFrameLaterMovesOnlyOnceTheFirstHasEnded) {
  GameObject* a = Element("A");
  GameObject* b = Element("B");
  const glm::vec3 aGoal(100, 0, 0), bGoal(0, 50, 0);
  // StartRoutine runs the routine up to its first wait before it returns, which is why the next
  // check sees movement without a step.
  runner->StartRoutine(animation.MoveObjectLerpAnimation(a, aGoal, 8));
  EXPECT_GT(a->transform.localPosition.x, 0.0f) << "a slide moves on the frame it starts";
  Step();
  runner->StartRoutine(animation.MoveObjectLerpAnimation(b, bGoal, 8));

  int framesUntilAArrived = 0;
  // While the first slide is still outside the arrival distance, the second element must not have
  // moved at all. The limit of 600 frames ends the loop if the first never arrives.
  while (glm::distance(a->transform.localPosition, aGoal) > CustomAnimation::ARRIVAL_DISTANCE &&
         framesUntilAArrived < 600) {
    EXPECT_EQ(b->transform.localPosition, glm::vec3(0.0f)) << "frame " << framesUntilAArrived;
    Step();
    ++framesUntilAArrived;
  }
  // Rules out a jump to the goal, which would also have kept the second element still.
  EXPECT_GT(framesUntilAArrived, 30);
  EXPECT_NE(a->transform.localPosition, aGoal) << "the slide stops near its goal, it is not snapped onto it";
  // The flag has to stay set across the hand-over from the first slide to the second. A gap seen
  // between frames would end this wait early, with the second element still 50 units from its
  // goal.
  ASSERT_TRUE(StepUntil([&] { return !animation.isSliding; }, 600));
  EXPECT_LE(glm::distance(b->transform.localPosition, bGoal), CustomAnimation::ARRIVAL_DISTANCE);
}

TEST_F(CustomAnimationTest, ASlideAlreadyWithinATenthEndsAtOnceWithoutMoving) {
  // The distance to the goal is the root of 0.05 squared twice, about 0.071, which is inside the
  // limit of 0.1.
  GameObject* a = Element("A", {0.05f, 0.05f, 0});
  RoutineId id = runner->StartRoutine(animation.MoveObjectLerpAnimation(a, glm::vec3(0.0f), 8));
  // No step comes before this check, so the routine has to finish inside StartRoutine itself.
  EXPECT_FALSE(runner->IsRoutineRunning(id));
  EXPECT_FALSE(animation.isSliding);
  EXPECT_EQ(a->transform.localPosition, glm::vec3(0.05f, 0.05f, 0));
}

TEST_F(CustomAnimationTest, ASlideStoppedHalfwayDoesNotHoldBackTheOwnersNextSlide) {
  GameObject* a = Element("A");
  GameObject* b = Element("B");
  runner->StartRoutine(animation.MoveObjectLerpAnimation(a, {100, 0, 0}, 8));
  Step(3);
  runner->gameObject()->SetActive(false);  // stops the runner's routines mid-slide
  Step();
  // The first runner's object is inactive, so the next slide needs another component to run it.
  // Both slides still go through the same animation object and its queue.
  auto* other = scene().Create("OtherRunner")->AddComponent<AnimationRunner>();
  other->StartRoutine(animation.MoveObjectLerpAnimation(b, {0, 50, 0}, 8));
  // Checked before any step, so the slide did not wait even one frame. The stopped slide never
  // arrives, so its place in the queue has to be freed without its reaching the goal.
  EXPECT_GT(b->transform.localPosition.y, 0.0f);
}

// Fades step alpha by speed x 0.02 a frame; 12.5 gives exact quarters.
TEST_F(CustomAnimationTest, FadesStepAlphaByThePhysicsStepAndSwitchTouchesAtTheirEnds) {
  // What is expected after one frame. The interactable value is also compared with blocksRaycasts,
  // so the two must change together, and running tells whether the routine is still alive.
  struct Frame {
    float alpha;
    bool interactable;
    bool running;
  };
  struct Case {
    const char* name;
    bool fadeIn;
    std::vector<Frame> frames;  // at start, then after each further frame
  };
  // Fading in, alpha reaches 1 a frame before touches are switched on, and the routine ends one
  // frame later still. Fading out, touches are off from the first entry, while alpha is still
  // 0.75.
  const std::vector<Case> cases = {
      {"FadeIn",
       true,
       {{0.25f, false, true},
        {0.5f, false, true},
        {0.75f, false, true},
        {1.0f, false, true},
        {1.0f, true, true},
        {1.0f, true, false}}},
      {"FadeOut",
       false,
       {{0.75f, false, true}, {0.5f, false, true}, {0.25f, false, true}, {0.0f, false, true}, {0.0f, false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* panel = Element(c.name);
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = c.fadeIn ? 0.0f : 1.0f;
    // Starts from the opposite of each fade's end state, so the flags have to be changed by the
    // fade itself.
    group->interactable = group->blocksRaycasts = !c.fadeIn;
    RoutineId id = runner->StartRoutine(c.fadeIn ? animation.FadeIn(panel, 12.5f) : animation.FadeOut(panel, 12.5f));
    for (size_t i = 0; i < c.frames.size(); ++i) {
      SCOPED_TRACE(i);
      // Entry 0 is what StartRoutine leaves behind, before any step. Stepping first would shift
      // the whole table by one frame.
      if (i > 0) Step();
      EXPECT_FLOAT_EQ(group->alpha, c.frames[i].alpha);
      EXPECT_EQ(group->interactable, c.frames[i].interactable);
      EXPECT_EQ(group->blocksRaycasts, c.frames[i].interactable);
      EXPECT_EQ(runner->IsRoutineRunning(id), c.frames[i].running);
    }
  }
}

TEST_F(CustomAnimationTest, ScaleToZeroShrinksTwoAFrameClampsAtZeroThenHides) {
  struct Case {
    float start;
    std::vector<float> scales;  // x scale at start, then after each frame; the object hides a frame after 0
  };
  // From 5 the scale goes 3, 1 and then 0, since 1 minus 2 is clamped. From 4 it lands on 0
  // exactly, and from 1 it is clamped at the start, before any step.
  for (const Case& c : {Case{5.0f, {3.0f, 1.0f, 0.0f}}, Case{1.0f, {0.0f}}, Case{4.0f, {2.0f, 0.0f}}}) {
    SCOPED_TRACE(c.start);
    GameObject* badge = Element("Badge");
    badge->transform.localScale = glm::vec3(c.start);
    runner->StartRoutine(animation.ScaleToZero(badge));
    for (size_t i = 0; i < c.scales.size(); ++i) {
      if (i > 0) Step();
      EXPECT_EQ(badge->transform.localScale, glm::vec3(c.scales[i])) << "frame " << i;
      // Also holds for the last entry: at scale zero the object is still active, and it takes the
      // extra step after the loop to hide it.
      EXPECT_TRUE(badge->activeSelf());
    }
    Step();
    EXPECT_FALSE(badge->activeSelf());
  }
}

}  // namespace
}  // namespace lumora

namespace lumora {
namespace {

// Needs no runner: UIAnimation is a component on the moving element and starts its own tween as
// frames pass.
class UIAnimationTest : public HeadlessFixture {};

TEST_F(UIAnimationTest, AnElementGoesToItsTargetAndBackForeverAfterAFifthOfASecond) {
  Scene& s = scene();
  GameObject* target = s.Create("Target");
  target->transform.localPosition = {100, 0, 0};
  GameObject* hand = s.Create("Hand");
  auto* animation = hand->AddComponent<UIAnimation>();
  animation->target = target;
  animation->duration = 1.0f;
  animation->loopType = LoopType::Yoyo;

  StepSeconds(0.15);
  EXPECT_EQ(hand->transform.position(), glm::vec3(0.0f)) << "it waits a fifth of a second first";
  StepSeconds(0.15);
  target->transform.localPosition = {0, 100, 0};  // the goal was taken when the tween began
  // This is 1.25 seconds in, so the tween, begun at 0.2, is 0.05 past its turn at one second. At a
  // steady pace that is 5 units back, within the tolerance of 6.
  StepSeconds(0.95);
  EXPECT_NEAR(hand->transform.position().x, 100.0f, 6.0f);
  EXPECT_NEAR(hand->transform.position().y, 0.0f, 1e-3f);
  StepSeconds(1.0);
  EXPECT_NEAR(hand->transform.position().x, 0.0f, 6.0f);
  // About seven seconds of tween time by now, more than three full trips there and back.
  StepSeconds(5.0);
  EXPECT_NE(hand->GetComponent<Tween>(), nullptr) << "the loop never ends";
}

TEST_F(UIAnimationTest, ItWaitsForTheTravelPanelToLayOutItsButtons) {
  Scene& s = scene();
  s.BeginBuild();
  GameObject* panel = s.Create("PanelTravel");
  auto* travel = panel->AddComponent<TravelPanelContentManager>();
  panel->SetActive(false);  // not shown yet: never initialised
  GameObject* target = s.Create("Target");
  target->transform.localPosition = {100, 0, 0};
  GameObject* hand = s.Create("Hand");
  hand->AddComponent<UIAnimation>()->target = target;
  s.EndBuild();
  // Five times the usual delay, so a missing tween means that the element is waiting for the panel
  // and not still counting down.
  StepSeconds(1.0);
  EXPECT_EQ(hand->GetComponent<Tween>(), nullptr) << "the panel has not laid out its buttons";
  // Set by hand while the panel stays inactive, so the wait depends on this flag and not on the
  // panel being shown. The half second that follows leaves room for the start delay.
  travel->initialized = true;
  StepSeconds(0.5);
  EXPECT_NE(hand->GetComponent<Tween>(), nullptr);
}

}  // namespace
}  // namespace lumora
