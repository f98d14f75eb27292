// Animator: parameters, transitions, clip lengths and playback speed, sampled poses.
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/near.h"
#include "platform/animation/tween.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

AnimationTrack LegSwing(float degrees) {
  AnimationTrack t;
  t.path = "Body/Leg";
  t.property = TrackProperty::LocalRotation;
  t.keys = {{0.0f, glm::vec3(0.0f)}, {1.0f, glm::vec3(0.0f, degrees, 0.0f)}};
  return t;
}

// An animal-like rig: Animal / Body / Leg. Idle holds still, Walk swings the leg 0 to 90
// degrees over its 1 s, Victory is a 1 s one-shot fired by a trigger from any state.
AnimatorController AnimalController() {
  AnimatorController c;
  c.parameters = {{"Speed", AnimatorParameterType::Float},
                  {"isDead", AnimatorParameterType::Bool},
                  {"Victory", AnimatorParameterType::Trigger}};
  AnimationClip idle{.name = "Idle", .length = 1.0f, .wrapMode = WrapMode::Loop};
  AnimationClip walk{.name = "Walk", .length = 1.0f, .wrapMode = WrapMode::Loop, .tracks = {LegSwing(90.0f)}};
  AnimationClip victory{.name = "Victory", .length = 1.0f, .wrapMode = WrapMode::Once};
  c.clips = {idle, walk, victory};
  c.states = {
      {.name = "Idle",
       .clip = "Idle",
       .transitions = {{.destination = "Walk", .conditions = {{"Speed", ConditionMode::Greater, 0.1f}}}}},
      {.name = "Walk",
       .clip = "Walk",
       .transitions = {{.destination = "Idle", .conditions = {{"Speed", ConditionMode::Less, 0.1f}}}}},
      {.name = "Victory",
       .clip = "Victory",
       .transitions = {{.destination = "Idle", .hasExitTime = true, .exitTime = 1.0f}}},
  };
  c.anyStateTransitions = {{.destination = "Victory", .conditions = {{"Victory", ConditionMode::If}}}};
  return c;
}

class AnimatorTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    GameObject* root = scene().Create("Animal");
    body = scene().Create("Body", root);
    leg = scene().Create("Leg", body);
    leg->transform.localRotation = Yaw(-10.0f);  // its rest pose
    animator = root->AddComponent<Animator>(AnimalController());
  }
  GameObject* body = nullptr;
  GameObject* leg = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, UnknownParametersAndWrongTypesChangeNothing) {
  animator->SetFloat("Speed", 0.7f);
  animator->SetBool("isDead", true);
  animator->SetFloat("isDead", 0.0f);   // a bool, not a float
  animator->SetBool("isFlying", true);  // not a parameter of this animator
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.7f);
  EXPECT_TRUE(animator->GetBool("isDead"));
  EXPECT_FALSE(animator->GetBool("isFlying"));
  EXPECT_FALSE(animator->HasParameter("isFlying"));
}

TEST_F(AnimatorTest, AFloatConditionMovesBetweenStates) {
  Step();
  EXPECT_TRUE(animator->IsInState("Idle"));
  animator->SetFloat("Speed", 0.1f);  // the threshold itself is not above it
  Step();
  EXPECT_TRUE(animator->IsInState("Idle"));
  animator->SetFloat("Speed", 0.6f);
  Step();
  EXPECT_TRUE(animator->IsInState("Walk"));
  animator->SetFloat("Speed", 0.0f);
  Step();
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItFires) {
  animator->SetTrigger("Victory");
  Step();
  EXPECT_TRUE(animator->IsInState("Victory"));
  Step(60);  // the one-shot ends and goes back to Idle; the spent trigger does not fire again
  EXPECT_TRUE(animator->IsInState("Idle"));
  Step(5);
  EXPECT_TRUE(animator->IsInState("Idle"));

  animator->SetTrigger("Victory");
  animator->ResetTrigger("Victory");
  Step();
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, AOneShotEndsAfterItsLengthOverTheSpeed) {
  struct Case {
    float speed;
    int framesToEnd;
  };
  for (Case c : {Case{2.0f, 30}, Case{1.0f, 60}, Case{0.5f, 120}}) {
    SCOPED_TRACE(c.speed);
    animator->speed = c.speed;
    animator->Play("Victory");
    EXPECT_FLOAT_EQ(animator->GetCurrentClipLength(), 1.0f);
    Step(c.framesToEnd - 1);
    EXPECT_TRUE(animator->IsInState("Victory"));
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0);
    Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
  }
}

// Only a float parameter scales a state's speed; a bool of that name, or none at all, reads 0.
TEST_F(AnimatorTest, AStateSpeedParameterScalesItsPlayback) {
  struct Case {
    const char* parameter;
    double normalizedAfterAQuarter;
  };
  for (Case c : {Case{"Speed", 0.5}, Case{"isDead", 0.0}, Case{"Missing", 0.0}}) {
    SCOPED_TRACE(c.parameter);
    AnimatorController controller = AnimalController();
    controller.states[1].speedParameter = c.parameter;
    animator->SetController(controller);
    animator->SetFloat("Speed", 2.0f);
    animator->SetBool("isDead", true);
    animator->Play("Walk");
    Step(15);
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, c.normalizedAfterAQuarter, 1e-5);
  }
}

TEST_F(AnimatorTest, SpeedZeroFreezesThePose) {
  animator->SetFloat("Speed", 1.0f);
  animator->Play("Walk");
  Step(15);
  glm::quat frozen = leg->transform.localRotation;
  animator->speed = 0.0f;
  Step(30);
  EXPECT_LT(AngleBetween(leg->transform.localRotation, frozen), 0.01f);
  EXPECT_TRUE(animator->IsInState("Walk"));
}

TEST_F(AnimatorTest, AKeyframedRotationIsHalfwayAtHalfTheClip) {
  animator->SetFloat("Speed", 1.0f);
  animator->Play("Walk");
  Step(30);
  EXPECT_LT(AngleBetween(leg->transform.localRotation, Yaw(45.0f)), 0.05f);
}

TEST_F(AnimatorTest, PartsTheNewStateDoesNotAnimateReturnToTheirRestPose) {
  animator->SetFloat("Speed", 1.0f);
  Step(20);
  ASSERT_GT(AngleBetween(leg->transform.localRotation, Yaw(-10.0f)), 10.0f);
  animator->SetFloat("Speed", 0.0f);
  Step();
  EXPECT_LT(AngleBetween(leg->transform.localRotation, Yaw(-10.0f)), 0.01f);
}

TEST_F(AnimatorTest, ACrossFadeBlendsTheTwoPoses) {
  AnimatorController c = AnimalController();
  c.clips[0].tracks = {LegSwing(0.0f)};          // Idle holds the leg straight
  c.clips[1].tracks[0].keys[0].value.y = 80.0f;  // Walk holds it at 80 degrees
  c.clips[1].tracks[0].keys[1].value.y = 80.0f;
  c.states[0].transitions[0].duration = 0.5f;
  animator->SetController(c);
  animator->SetFloat("Speed", 1.0f);
  Step(16);  // the fade began on the first frame: 15 of its 30 frames have gone
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_LT(AngleBetween(leg->transform.localRotation, Yaw(40.0f)), 0.05f);
  Step(15);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_LT(AngleBetween(leg->transform.localRotation, Yaw(80.0f)), 0.05f);
}

TEST_F(AnimatorTest, AProceduralClipPosesThePartsFromTime) {
  AnimatorController c;
  AnimationTrack bob{.path = "Body", .property = TrackProperty::LocalPosition};
  bob.function = [](float t) { return glm::vec3(0.0f, 0.1f * std::sin(t * 6.2831853f), 0.0f); };
  c.clips = {{.name = "Walk", .length = 1.0f, .wrapMode = WrapMode::Loop, .tracks = {bob}}};
  c.states = {{.name = "Walk", .clip = "Walk"}};
  animator->SetController(c);
  Step(15);  // a quarter of the cycle: the top of the bob
  EXPECT_TRUE(Near(body->transform.localPosition, glm::vec3(0.0f, 0.1f, 0.0f)));
  Step(60);  // the clip loops
  EXPECT_TRUE(Near(body->transform.localPosition, glm::vec3(0.0f, 0.1f, 0.0f)));
}

// Within a frame the animation phase takes its components in order: a tween's callback sees
// the poses of the animators before it already written this frame, and a trigger it sets is
// taken by an animator after it in that same frame, not the next.
TEST_F(AnimatorTest, ACallbackBetweenAnimatorsSeesTheOneBeforeAndSteersTheOneAfter) {
  GameObject* second = scene().Create("Second");
  scene().Create("Leg", scene().Create("Body", second));
  animator->SetFloat("Speed", 1.0f);
  animator->Play("Walk");
  std::vector<float> seen;
  bool fire = false;
  Animator* after = nullptr;
  Tween::Float(scene().Create("Watcher"), 0.0f, 1.0f, 10.0f, [&](float) {
    seen.push_back(glm::degrees(glm::angle(leg->transform.localRotation)));
    if (fire) after->SetTrigger("Victory");
  });
  after = second->AddComponent<Animator>(AnimalController());
  ASSERT_TRUE(StepUntil([&] { return seen.size() >= 2; }, 10));
  for (int frame = 0; frame < 3; ++frame) {
    Step();
    // What the callback saw is the leg as this frame posed it.
    EXPECT_NEAR(seen.back(), glm::degrees(glm::angle(leg->transform.localRotation)), 1e-4f) << frame;
    EXPECT_GT(seen.back(), seen[seen.size() - 2]) << frame;
  }
  EXPECT_FALSE(after->IsInState("Victory"));
  fire = true;
  Step();
  EXPECT_TRUE(after->IsInState("Victory"));
  EXPECT_EQ(after->GetCurrentAnimatorStateInfo().normalizedTime, 0.0);
}

TEST(AnimationTrack, InterpolationBetweenKeys) {
  // Keys 0 -> 90 -> 0 over a second, sampled a quarter of the way in.
  struct Case {
    Interpolation mode;
    float expected;
  };
  for (Case c :
       {Case{Interpolation::Constant, 0.0f}, Case{Interpolation::Linear, 45.0f}, Case{Interpolation::Smooth, 56.25f}}) {
    AnimationTrack t{.interpolation = c.mode,
                     .keys = {{0.0f, glm::vec3(0.0f)}, {0.5f, glm::vec3(90.0f)}, {1.0f, glm::vec3(0.0f)}}};
    EXPECT_NEAR(t.Sample(0.25f).x, c.expected, 1e-3f) << static_cast<int>(c.mode);
    EXPECT_EQ(t.Sample(-1.0f).x, 0.0f);  // held before the first key and after the last
    EXPECT_EQ(t.Sample(2.0f).x, 0.0f);
  }
}

}  // namespace
}  // namespace lumora
