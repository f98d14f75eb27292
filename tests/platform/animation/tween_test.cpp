// Tweens: eases, reaching the goal on time, loop modes, callbacks, lifetime, time scale.
#include "platform/animation/tween.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/animation/near.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

// Kept by hand: an ease missing here is skipped by the tests that loop over the list.
constexpr Ease ALL_EASES[] = {
    Ease::Linear,     Ease::InQuad,       Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
    Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,   Ease::OutQuart,  Ease::InOutQuart,
    Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack, Ease::InElastic,
    Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce, Ease::InOutBounce,
};

TEST(EaseCurve, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease e : ALL_EASES) {
    // Exact, not near: a curve built on sines or powers could miss 0 or 1 by rounding, and tweens
    // are expected to land exactly on their goals.
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << EaseName(e);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << EaseName(e);
  }
}

TEST(EaseCurve, ShapesInBetween) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Worked by hand: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InOutCubic at 0.25 is 4 * 0.25^3 =
  // 0.0625, and OutSine at a third is the sine of 30 degrees, 0.5.
  for (Case c : {Case{Ease::Linear, 0.25f, 0.25f}, Case{Ease::InQuad, 0.5f, 0.25f}, Case{Ease::OutQuad, 0.5f, 0.75f},
                 Case{Ease::InCubic, 0.5f, 0.125f}, Case{Ease::OutCubic, 0.5f, 0.875f},
                 Case{Ease::InOutQuad, 0.5f, 0.5f}, Case{Ease::InOutCubic, 0.25f, 0.0625f},
                 Case{Ease::InOutSine, 0.5f, 0.5f}, Case{Ease::OutSine, 1.0f / 3.0f, 0.5f}}) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
  }
  // Back pulls back before it goes and overshoots before it lands; elastic rings past the goal.
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

class TweenTest : public HeadlessFixture {
 protected:
  GameObject* Make(const char* name = "Icon") { return scene().Create(name); }
};

TEST_F(TweenTest, ReachesItsGoalExactlyAtItsDurationWithEveryEase) {
  const glm::vec3 goal(3.0f, 0.0f, -6.0f);
  for (Ease e : ALL_EASES) {
    SCOPED_TRACE(EaseName(e));
    // A new object for each ease, so every tween starts from the origin and not from the goal the
    // last one reached.
    GameObject* icon = Make();
    int completed = 0;
    Ref<Tween> tween = Tween::MoveLocal(icon, goal, 1.0f)->SetEase(e)->OnComplete([&] { ++completed; });
    // One frame short of the 60 in 1 s, so finishing early fails here and finishing late fails
    // after the next step.
    Step(59);
    EXPECT_FALSE(tween->isComplete());
    EXPECT_EQ(completed, 0);
    Step();
    EXPECT_EQ(icon->transform.localPosition, goal);
    EXPECT_EQ(completed, 1);
    // The Ref is checked a frame after completion; by then the tween is gone and the Ref reads
    // false.
    Step();
    EXPECT_FALSE(tween);  // a completed tween removes itself
    // Long enough for a second callback or a late write to show.
    Step(30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(icon->transform.localPosition, goal);
  }
}

TEST_F(TweenTest, LoopModesOverTwoPasses) {
  // From x = 0 to x = 2 in 1 s, two passes, linear.
  struct Case {
    LoopType type;
    float atOneAndAQuarter;
    float atEnd;
  };
  for (Case c : {Case{LoopType::Restart, 0.5f, 2.0f}, Case{LoopType::Yoyo, 1.5f, 0.0f},
                 Case{LoopType::Incremental, 2.5f, 4.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    GameObject* hand = Make("Hand");
    int completed = 0;
    Ref<Tween> tween =
        Tween::MoveLocal(hand, glm::vec3(2, 0, 0), 1.0f)->SetLoops(2, c.type)->OnComplete([&] { ++completed; });
    // 1.25 s is one pass and a quarter: Restart is 0.5 along again, Yoyo has come back 0.5 from 2,
    // and Incremental has gone on 0.5 beyond 2.
    Step(75);
    EXPECT_NEAR(hand->transform.localPosition.x, c.atOneAndAQuarter, 1e-4f);
    EXPECT_EQ(tween->completedLoops(), 1);
    // 119 frames in all, one short of both passes. The callback belongs to the whole tween, so the
    // end of the first pass must not have called it.
    Step(44);
    EXPECT_EQ(completed, 0);
    Step();
    // Yoyo's second pass ends back at the start, and Incremental's ends at twice the distance.
    EXPECT_EQ(hand->transform.localPosition.x, c.atEnd);
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(TweenTest, EndlessLoopsKeepGoing) {
  struct Case {
    LoopType type;
    float afterTwoPasses;
    float afterTwoAndAHalf;
  };
  for (Case c : {Case{LoopType::Restart, 0.0f, 1.0f}, Case{LoopType::Yoyo, 0.0f, 1.0f},
                 Case{LoopType::Incremental, 4.0f, 5.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    GameObject* hand = Make("Hand");
    Ref<Tween> tween = Tween::MoveLocal(hand, glm::vec3(2, 0, 0), 1.0f)->SetLoops(-1, c.type);
    // Exactly two passes. With no last pass to rest on, Restart is already at the start of its
    // third, at 0, where the tween of two loops above ends at 2.
    Step(120);
    EXPECT_NEAR(hand->transform.localPosition.x, c.afterTwoPasses, 1e-4f);
    Step(30);
    EXPECT_NEAR(hand->transform.localPosition.x, c.afterTwoAndAHalf, 1e-4f);
    Step(600);
    EXPECT_TRUE(tween->IsPlaying());
    // An endless tween never ends by itself and would keep running through the cases that follow.
    tween->Kill();
  }
}

TEST_F(TweenTest, EachPropertyLandsOnItsGoal) {
  GameObject* parent = Make("Canvas");
  parent->transform.localPosition = glm::vec3(5, 0, 0);
  parent->transform.localScale = glm::vec3(2.0f);
  GameObject* icon = scene().Create("Icon", parent);
  float value = -1.0f;
  // The parent is at x = 5 with scale 2, so this world goal is the local position (-2, 1, 1.5);
  // writing the goal straight into localPosition would miss it.
  Tween::Move(icon, glm::vec3(1, 2, 3), 0.5f)->SetEase(Ease::OutBack);  // world, under a moved parent
  Tween::Scale(icon, glm::vec3(0.5f), 0.5f);
  Tween::RotateLocal(icon, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), 1.0f);
  Tween::Float(icon, 10.0f, 20.0f, 1.0f, [&](float v) { value = v; })->SetEase(Ease::InOutSine);
  // Half a second: the move and the scale are done, while the rotation and the float are halfway.
  // InOutSine is symmetric, so its value is then the middle of 10 and 20.
  Step(30);
  EXPECT_TRUE(Near(icon->transform.position(), glm::vec3(1, 2, 3)));
  EXPECT_EQ(icon->transform.localScale, glm::vec3(0.5f));
  EXPECT_LT(AngleBetween(icon->transform.localRotation, glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0))),
            0.05f);
  EXPECT_NEAR(value, 15.0f, 1e-3f);
  Step(30);
  EXPECT_LT(AngleBetween(icon->transform.localRotation, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))),
            0.01f);
  EXPECT_EQ(value, 20.0f);
}

TEST_F(TweenTest, ADelayHoldsTheStartAndTheStartIsTakenWhenItBegins) {
  GameObject* icon = Make();
  Ref<Tween> tween = Tween::MoveLocal(icon, glm::vec3(4, 0, 0), 1.0f)->SetDelay(0.5f);
  // A third of a second, still within the 0.5 s delay.
  Step(20);
  EXPECT_EQ(icon->transform.localPosition, glm::vec3(0.0f));
  EXPECT_FALSE(tween->IsPlaying());
  icon->transform.localPosition = glm::vec3(2, 0, 0);  // moved by someone else while waiting
  Step(40);                                            // 0.5 s of delay and 0.5 s of tween
  // Half of the way from 2 to 4. Had the start been taken when the tween was made, x would be 2
  // here.
  EXPECT_NEAR(icon->transform.localPosition.x, 3.0f, 1e-4f);
  Step(30);
  EXPECT_EQ(icon->transform.localPosition, glm::vec3(4, 0, 0));
}

TEST_F(TweenTest, TheCompletionCallbackMayChainAnotherTween) {
  GameObject* icon = Make();
  std::vector<int> done;
  Tween::MoveLocal(icon, glm::vec3(1, 0, 0), 0.5f)->OnComplete([&] {
    done.push_back(1);
    // Made from inside another tween's callback, on the same object, while that tween is just
    // finishing.
    Tween::MoveLocal(icon, glm::vec3(1, 1, 0), 0.5f)->OnComplete([&] { done.push_back(2); });
  });
  Step(30);
  EXPECT_EQ(done, (std::vector<int>{1}));
  EXPECT_EQ(icon->transform.localPosition, glm::vec3(1, 0, 0));
  // 29 frames and then one more make the 30 of 0.5 s, so the frame that ran the callback does not
  // count towards the chained tween.
  Step(29);  // the chained tween starts on the frame after the first one ended
  EXPECT_EQ(done, (std::vector<int>{1}));
  Step();
  EXPECT_EQ(done, (std::vector<int>{1, 2}));
  EXPECT_EQ(icon->transform.localPosition, glm::vec3(1, 1, 0));
}

TEST_F(TweenTest, KillStopsWhereItIsUnlessAskedToComplete) {
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  int completed = 0;
  Ref<Tween> ta = Tween::MoveLocal(a, glm::vec3(2, 0, 0), 1.0f)->OnComplete([&] { ++completed; });
  Tween::MoveLocal(b, glm::vec3(2, 0, 0), 1.0f)->SetLoops(3, LoopType::Yoyo)->OnComplete([&] { ++completed; });
  Step(30);
  ta->Kill();
  // Returns how many tweens it ended. Asked to complete, it jumps to the end of all the loops and
  // runs the callback, where the plain Kill above leaves the object in place and calls nothing.
  EXPECT_EQ(Tween::KillAll(b, true), 1);
  EXPECT_EQ(completed, 1);
  // Three passes go 0 to 2, 2 to 0 and 0 to 2.
  EXPECT_EQ(b->transform.localPosition, glm::vec3(2, 0, 0));  // an odd number of yoyo passes ends at the goal
  Step(60);
  // Half of its 1 s had run when it was killed, so it stays at 1 through the next 60 frames.
  EXPECT_NEAR(a->transform.localPosition.x, 1.0f, 1e-4f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(ta);
}

TEST_F(TweenTest, ATweenWhoseObjectIsDestroyedStopsWithIt) {
  GameObject* parent = Make("Panel");
  GameObject* icon = scene().Create("Icon", parent);
  int completed = 0, values = 0;
  // One tween is on the child and one on the parent; destroying the parent must end both, without
  // the completion callback.
  Ref<Tween> move = Tween::MoveLocal(icon, glm::vec3(1, 0, 0), 1.0f)->OnComplete([&] { ++completed; });
  Ref<Tween> fade = Tween::Float(parent, 0.0f, 1.0f, 1.0f, [&](float) { ++values; });
  Step(30);
  // Taken before Destroy, so a single further call of the fade's callback would fail the test.
  int valuesBefore = values;
  Destroy(parent);
  Step(60);
  EXPECT_FALSE(move);
  EXPECT_FALSE(fade);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(values, valuesBefore);  // nothing more runs once the object is on its way out
}

TEST_F(TweenTest, TimeScaleStopsGameTweensButNotUnscaledOnes) {
  GameObject* world = Make("Boat");
  GameObject* ui = Make("Button");
  Tween::MoveLocal(world, glm::vec3(1, 0, 0), 1.0f);
  Tween::MoveLocal(ui, glm::vec3(1, 0, 0), 1.0f)->SetIgnoreTimeScale();
  Time::SetTimeScale(0.0f);
  // Frames go on at scale 0, so the unscaled tween gets its full second while game time stands
  // still.
  Step(60);
  EXPECT_EQ(ui->transform.localPosition, glm::vec3(1, 0, 0));
  EXPECT_EQ(world->transform.localPosition, glm::vec3(0.0f));
  Time::SetTimeScale(0.5f);
  // At half scale 60 frames are 0.5 s of game time. The boat is halfway only if the stopped second
  // added nothing.
  Step(60);
  EXPECT_NEAR(world->transform.localPosition.x, 0.5f, 1e-4f);
}

// Makes its tween from Start, in the middle of a frame, so a test can see whether that frame's
// time is counted.
class StartsATween : public Component {
 public:
  void Start() override { Tween::MoveLocal(gameObject(), glm::vec3(1, 0, 0), 0.5f); }
};

TEST_F(TweenTest, ATweenStartedDuringAFrameRunsItsWholeDurationAfterIt) {
  GameObject* icon = Make();
  icon->AddComponent<StartsATween>();
  Step();  // Start makes the tween
  // Still at the start: the frame that made the tween has not moved it, and the 30 frames of its
  // duration come after.
  EXPECT_EQ(icon->transform.localPosition.x, 0.0f);
  Step(15);
  EXPECT_NEAR(icon->transform.localPosition.x, 0.5f, 1e-4f);
  Step(15);
  EXPECT_EQ(icon->transform.localPosition.x, 1.0f);
}

TEST_F(TweenTest, ATweenOnAHiddenObjectWaitsUntilItIsShown) {
  GameObject* icon = Make();
  icon->SetActive(false);
  Tween::MoveLocal(icon, glm::vec3(1, 0, 0), 0.5f);
  // Twice the duration, so a tween that kept time while hidden would finish as soon as the icon is
  // shown.
  Step(60);
  EXPECT_EQ(icon->transform.localPosition.x, 0.0f);
  icon->SetActive(true);
  // 29 frames and one more are the full 0.5 s, counted from when the icon is shown.
  Step(29);
  EXPECT_LT(icon->transform.localPosition.x, 1.0f);
  Step();
  EXPECT_EQ(icon->transform.localPosition.x, 1.0f);
}

}  // namespace
}  // namespace lumora
