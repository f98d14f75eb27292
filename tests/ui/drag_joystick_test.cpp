// The thumbstick under the finger: where the walk's drag began, its knob held inside the ring,
// fading in and out, and only for a drag that walks the keeper.
#include <gtest/gtest.h>

#include "content/interface/thumbstick.h"
#include "content/interface/widgets.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "player/keeper_scene.h"
#include "ui/drag_joystick.h"

namespace lumora {
namespace {

class DragJoystickTest : public test::KeeperScene {
 protected:
  void SetUp() override {
    Build({{{0.0f, 0.0f}, {60.0f, 60.0f}}});
    Scene& s = ActiveScene();
    s.BeginBuild();
    joystick = BuildDragJoystick(s, UiCanvas(s, "HUD", 10));
    s.EndBuild();
    Step();
  }

  glm::vec2 Centre(const Ref<RectTransform>& element) const {
    glm::vec4 r = element->ScreenRect();
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
  }
  float Alpha() const { return joystick->group->alpha; }
  float Reach() const { return joystick->ring->ScreenRect().z * 0.5f; }

  DragJoystick* joystick = nullptr;
};

TEST_F(DragJoystickTest, TheRingSitsWhereTheDragBeganAndTheKnobFollowsTheFingerInsideIt) {
  EXPECT_EQ(Alpha(), 0.0f) << "nothing before a touch";
  TouchDown();
  EXPECT_GT(Alpha(), 0.0f) << "fading in from the touch-down";
  EXPECT_NEAR(glm::distance(Centre(joystick->ring), ANCHOR), 0.0f, 0.5f);

  Hold({0.0f, Reach() * 0.5f}, 12);
  EXPECT_EQ(Alpha(), 1.0f);
  EXPECT_NEAR(glm::distance(Centre(joystick->knob), ANCHOR + glm::vec2(0.0f, Reach() * 0.5f)), 0.0f, 0.5f);

  Hold({300.0f, 300.0f}, 2);  // far beyond the ring: the knob stays on its rim, towards the finger
  glm::vec2 knob = Centre(joystick->knob) - ANCHOR;
  EXPECT_NEAR(glm::length(knob), Reach(), 0.5f);
  EXPECT_NEAR(knob.x, knob.y, 0.5f);
  EXPECT_NEAR(glm::distance(Centre(joystick->ring), ANCHOR), 0.0f, 0.5f) << "the ring stays at the anchor";

  Release();
  EXPECT_LT(Alpha(), 1.0f) << "fading out from the release";
  StepSeconds(DragJoystick::FADE_OUT_SECONDS + 0.05);
  EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(DragJoystickTest, ADragThatDoesNotWalkTheKeeperShowsNoStick) {
  mover->LockControls();  // a panel open, the feeder's rub, the scope
  TouchDown();
  Hold({0.0f, 80.0f}, 10);
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(joystick->dragging());
  Release();

  mover->UnlockControls();
  TouchDown();
  EXPECT_TRUE(joystick->dragging());
  mover->LockControls();  // locked mid-drag (the keeper reached a pad's panel): the stick goes
  Step();
  EXPECT_FALSE(joystick->dragging());
  Release();
}

TEST_F(DragJoystickTest, KeysThatTakeTheLeadHideTheStickAndTheCursorGrabsOnlyWhileItShows) {
  EXPECT_EQ(input().cursorShape(), CursorShape::Arrow);
  TouchDown();
  Hold({0.0f, 100.0f}, 20);
  EXPECT_TRUE(joystick->dragging());
  EXPECT_EQ(input().cursorShape(), CursorShape::Grab) << "the pointer grabs the keeper";
  input().QueueKey(Key::Right, true);
  Step(30);
  EXPECT_FALSE(joystick->dragging()) << "the keys lead: no stick under a finger that walks nothing";
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_EQ(input().cursorShape(), CursorShape::Arrow);
  input().QueueKey(Key::Right, false);
  Release();
  TouchDown();
  EXPECT_TRUE(joystick->dragging()) << "a new touch-down brings it back";
  Release();
}

}  // namespace
}  // namespace lumora
