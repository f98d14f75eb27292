// The drag control on small floors: speeds, directions, the anchor, edges, falls, the cart
// and the boost.
#include <gtest/gtest.h>

#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_scene.h"
#include "platform/ui/ui_system.h"
#include "player/keeper_scene.h"

namespace lumora {
namespace {

using test::Horizontal;

class PlayerMoverTest : public test::KeeperScene {
 protected:
  // Each floor is a centre and half extents, so this one is 120 x 120. Even the fastest second of
  // drag, 10.125 units, stays far from its edges.
  void SetUp() override { Build({{{0.0f, 0.0f}, {60.0f, 60.0f}}}); }
};

TEST_F(PlayerMoverTest, TheFourSpeedsOverOneSecondOfDrag) {
  // The boost multiplies either base speed by 1.35: 4.6 on foot becomes 6.21, and 7.5 in the cart
  // becomes 10.125.
  struct Case {
    const char* label;
    bool cart, boost;
    float expected;
  };
  for (Case c : {Case{"on foot", false, false, 4.6f}, Case{"on foot, boosted", false, true, 6.21f},
                 Case{"cart", true, false, 7.5f}, Case{"cart, boosted", true, true, 10.125f}}) {
    SCOPED_TRACE(c.label);
    PlayerMover::ResetStatics();  // the boost outlives a scene, so each case starts a fresh run
    Build({{{0.0f, 0.0f}, {60.0f, 60.0f}}});
    if (c.cart) mover->ToggleCartMode();
    if (c.boost) manager->ActivateSpeedBonus();
    Step();
    EXPECT_FLOAT_EQ(mover->speed, c.expected);
    glm::vec3 walked = DragOneSecond({0.0f, 120.0f});
    // One per cent is less than one frame of walking (0.046 against 4.6 / 60 = 0.077 on foot), so
    // a single frame too many or too few fails the case.
    EXPECT_NEAR(Horizontal(walked), c.expected, c.expected * 0.01f);
    EXPECT_NEAR(Position().y, 1.0f, 0.02f) << "pressed to the ground, never sunk into it";
  }
}

TEST_F(PlayerMoverTest, ScreenUpIsWorldForwardAndTheDragLengthDoesNotMatter) {
  struct Case {
    glm::vec2 offset;
    glm::vec3 direction;
  };
  // Offsets of 3 and 300 expect the same walk, since just the direction of the drag counts. The
  // diagonal expects 0.7071 on both axes, so walking at a slant is no faster than walking
  // straight.
  for (Case c : {Case{{0, 3}, {0, 0, 1}}, Case{{0, 300}, {0, 0, 1}}, Case{{3, 0}, {1, 0, 0}}, Case{{300, 0}, {1, 0, 0}},
                 Case{{-40, 0}, {-1, 0, 0}}, Case{{0, -40}, {0, 0, -1}}, Case{{100, 100}, {0.7071f, 0, 0.7071f}}}) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
    Build({{{0.0f, 0.0f}, {60.0f, 60.0f}}});
    glm::vec3 walked = DragOneSecond(c.offset);
    EXPECT_NEAR(Horizontal(walked), 4.6f, 0.046f);
    // Dividing by the distance leaves a unit direction to compare, apart from the speed. A keeper
    // that never moved would give 0 / 0, and the resulting NaN also fails EXPECT_NEAR.
    EXPECT_NEAR(walked.x / Horizontal(walked), c.direction.x, 1e-3f);
    EXPECT_NEAR(walked.z / Horizontal(walked), c.direction.z, 1e-3f);
    glm::vec3 facing = mover->holder()->forward();
    EXPECT_NEAR(facing.x, c.direction.x, 1e-3f) << "the holder faces the walk";
    EXPECT_NEAR(facing.z, c.direction.z, 1e-3f);
  }
}

TEST_F(PlayerMoverTest, TheTouchDownFrameTakesTheAnchorAndHoldingOnItStandsAtFullVelocity) {
  int promoHides = 0;
  PlayerMover::onDisableCrossPromoWhenMoving.Add([&] { ++promoHides; });
  glm::vec3 start = Position();

  TouchDown();
  EXPECT_EQ(Position(), start) << "the touch-down frame does not move";
  EXPECT_EQ(Velocity(), 0.0f);
  EXPECT_EQ(promoHides, 1);

  Step(30);  // held exactly on the anchor
  EXPECT_NEAR(Horizontal(Position() - start), 0.0f, 1e-5f);
  // Velocity() reads 4.6 although the keeper stands: a zero offset gives no direction to walk in,
  // yet the finger is still down. It returns to 0 at the release.
  EXPECT_FLOAT_EQ(Velocity(), PlayerMover::BASE_SPEED);

  Release();
  EXPECT_EQ(Velocity(), 0.0f);
  TouchDown({10.0f, 10.0f});
  EXPECT_EQ(promoHides, 2) << "raised at every touch-down";
  EXPECT_EQ(mover->clicPosition, glm::vec2(10.0f, 10.0f));
}

TEST_F(PlayerMoverTest, AGestureThatStartsOnAButtonNeverWalksTheKeeper) {
  test::ViewportGuard viewport;
  UiSystem ui{true};
  engine().AddSystem(&ui);
  Canvas* canvas = test::MakeCanvas(scene());
  // 200 x 100 reference pixels at the centre: screen x 220..320, y 455..505.
  RectTransform* rt = test::MakeElement(scene(), canvas->gameObject(), {0.5f, 0.5f}, {200, 100}, {0, 0}, "Button");
  rt->gameObject()->AddComponent<Image>(glm::vec4(1.0f));
  rt->gameObject()->AddComponent<Button>();
  int promoHides = 0;
  PlayerMover::onDisableCrossPromoWhenMoving.Add([&] { ++promoHides; });
  Step();

  glm::vec3 start = Position();
  const glm::vec2 onButton{270.0f, 480.0f};
  TouchDown(onButton);
  // The finger ends at y 680, well above the button's top at 505, so what holds the keeper still
  // is where the gesture began, not where the finger is now.
  Hold({0.0f, 200.0f}, 30, onButton);
  Release();
  EXPECT_EQ(Position(), start);
  EXPECT_EQ(promoHides, 0);

  glm::vec3 walked = DragOneSecond({0.0f, 200.0f});  // the same drag off the button walks
  EXPECT_NEAR(Horizontal(walked), 4.6f, 0.05f);
  // ui is a local of this test while the engine outlives the test body, so the engine's pointer to
  // it is removed before it goes.
  engine().RemoveSystem(&ui);
}

TEST_F(PlayerMoverTest, WalkingAtADropOffNeverLeavesTheGround) {
  // A 6 x 6 floor with nothing around it; the keeper heads for each side and a corner.
  for (glm::vec2 offset : {glm::vec2(100, 0), glm::vec2(0, -100), glm::vec2(-100, 60), glm::vec2(80, 80)}) {
    SCOPED_TRACE(testing::Message() << "offset " << offset.x << ", " << offset.y);
    Build({{{0.0f, 0.0f}, {3.0f, 3.0f}}});
    TouchDown();
    input().QueuePointerMove(ANCHOR + offset);
    // Four seconds at 4.6 would cover 18.4 units, more than the 8.5 from corner to corner, so the
    // keeper reaches an edge in each direction.
    for (int frame = 0; frame < 4 * 60; ++frame) {
      Step();
      // Checked on each frame, because a fall could end with the keeper put back on the floor, and
      // a check after the loop would not notice.
      ASSERT_GT(Position().y, 0.99f) << "frame " << frame;
      ASSERT_LE(std::max(std::abs(Position().x), std::abs(Position().z)), 3.0f) << "frame " << frame;
      ASSERT_EQ(manager->GetGamePhase(), GamePhase::NORMAL);
    }
    EXPECT_GT(Horizontal(Position()), 0.5f) << "it did walk toward the edge";
    Release();
  }
}

// Records the keeper's phase at the end of each frame's updates.
class PhaseProbe : public Component {
 public:
  Ref<PlayerManager> manager;
  std::vector<GamePhase> phases;
  // The lock is already lifted when Step returns, so it has to be seen from inside the frame.
  // LateUpdate runs after the updates and adds one entry per frame.
  void LateUpdate() override { phases.push_back(manager->GetGamePhase()); }
};

TEST_F(PlayerMoverTest, FallingToTheRespawnHeightLocksForExactlyOneFrame) {
  // Standing over a gap with ground 2 units ahead: the look-ahead finds ground, the keeper
  // walks on and drops into the gap.
  Build({{{3.0f, 0.0f}, {1.5f, 3.0f}}}, {0.0f, 1.0f, 0.0f});
  auto* probe = scene().Create("Probe")->AddComponent<PhaseProbe>();
  probe->manager = manager;
  TouchDown();
  input().QueuePointerMove(ANCHOR + glm::vec2(100.0f, 0.0f));
  // The empty check comes first because StepUntil tests the condition before its first step, when
  // nothing is recorded and back() would be undefined.
  ASSERT_TRUE(StepUntil([&] { return !probe->phases.empty() && probe->phases.back() == GamePhase::LOCKED; }, 60));
  EXPECT_LE(Position().y, PlayerMover::FALL_HEIGHT) << "put on the nearest walkable point (none here: where it is)";
  EXPECT_EQ(manager->GetGamePhase(), GamePhase::NORMAL) << "back to normal at the end of that frame";
  size_t lockedFrames = std::count(probe->phases.begin(), probe->phases.end(), GamePhase::LOCKED);
  EXPECT_EQ(lockedFrames, 1u);

  Release();  // the finger lifts: the next frame stays normal
  EXPECT_EQ(probe->phases.back(), GamePhase::NORMAL);
}

TEST_F(PlayerMoverTest, TheCartTwiceRestoresTheBodyExactly) {
  Transform& body = mover->body->transform;
  // body refers to the live transform, so the pose is copied before the toggle overwrites it.
  const glm::vec3 position = body.localPosition, scale = body.localScale;

  mover->ToggleCartMode();
  EXPECT_TRUE(mover->isInCart);
  EXPECT_TRUE(mover->buggy->activeSelf());
  EXPECT_TRUE(BodyAnimator().GetBool("Cart"));
  EXPECT_EQ(body.localPosition, PlayerMover::BUGGY_BODY_POSITION);
  EXPECT_EQ(body.localScale, PlayerMover::BUGGY_PLAYER_SCALE);
  Step(20);  // the seated pose plays; the body pose stays
  EXPECT_TRUE(BodyAnimator().IsInState("Cart"));

  mover->ToggleCartMode();
  EXPECT_FALSE(mover->isInCart);
  EXPECT_FALSE(mover->buggy->activeSelf());
  EXPECT_FALSE(BodyAnimator().GetBool("Cart"));
  // Compared exactly: the old pose has to be put back from stored values, since scaling down and
  // up again could leave a rounding difference.
  EXPECT_EQ(body.localPosition, position);
  EXPECT_EQ(body.localScale, scale);
  Step();
  EXPECT_FLOAT_EQ(mover->speed, PlayerMover::BASE_SPEED);
}

TEST_F(PlayerMoverTest, TheBoostEndsThreeHundredSecondsAfterTheLastActivation) {
  GameObject* trail = mover->speedTrailFX.Get();
  ASSERT_NE(trail, nullptr);
  EXPECT_FALSE(trail->activeSelf());

  manager->ActivateSpeedBonus();
  const double first = Time::time();
  Step();
  EXPECT_TRUE(trail->activeSelf());
  EXPECT_FLOAT_EQ(BodyAnimator().GetFloat("VictorySpeed"), 1.5f);

  StepSeconds(200.0);
  manager->ActivateSpeedBonus();  // restarts the 300 s, does not stack
  const double second = Time::time();
  Step();
  EXPECT_FLOAT_EQ(mover->speed, 6.21f);

  ASSERT_TRUE(StepUntil([] { return !PlayerMover::speedBonus; }, 400 * 60));
  // The second activation comes 200 s after the first, so the end is due at first + 500. An end at
  // first + 300 fails here, and a stacked 600 fails the next check.
  EXPECT_GT(Time::time(), first + 300.0 + 60.0) << "the first activation no longer counts";
  EXPECT_NEAR(Time::time(), second + PlayerMover::SPEED_BONUS_DURATION, 1.5 / 60.0);
  // On the frame the boost ends:
  EXPECT_FALSE(trail->activeSelf());
  EXPECT_FLOAT_EQ(BodyAnimator().GetFloat("VictorySpeed"), 1.0f);
  EXPECT_FLOAT_EQ(mover->speed, PlayerMover::BASE_SPEED);
}

TEST_F(PlayerMoverTest, TheBodyWalksIdlesAndSitsByItsParameters) {
  Transform* leg = mover->body->transform.Find("Rig")->Find("LeftLeg");
  ASSERT_NE(leg, nullptr);
  Step(5);
  EXPECT_TRUE(BodyAnimator().IsInState("Idle"));
  TouchDown();
  Hold({0.0f, 100.0f}, 20);
  EXPECT_TRUE(BodyAnimator().IsInState("Walk"));
  glm::quat a = leg->localRotation;
  Step(10);
  // The dot product of two unit quaternions is 1 when they are equal; a gap of 1e-4 is a turn of
  // about 1.6 degrees.
  EXPECT_GT(std::abs(glm::dot(a, leg->localRotation) - 1.0f), 1e-4f) << "the legs swing";
  Release();
  Step(20);
  EXPECT_TRUE(BodyAnimator().IsInState("Idle"));
}

}  // namespace
}  // namespace lumora
