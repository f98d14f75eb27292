// Gesture ownership through the real input path: the engine's input queue, the interface's
// hit test at the touch-down, and what the world then sees.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_scene.h"
#include "platform/ui/ui_system.h"
#include "support/headless_fixture.h"

namespace lumora {
namespace {

// What the world's components see of the pointer, frame by frame.
class WorldProbe : public Component {
 public:
  // Each counter adds one per frame in which its query is true, so held measures frames and not
  // gestures. The counts run on until Reset.
  int downs = 0, held = 0, ups = 0;
  void Reset() { downs = held = ups = 0; }
  void Update() override {
    Input& in = Engine::Current().input();
    downs += in.GetWorldPointerDown();
    held += in.GetWorldPointer();
    ups += in.GetWorldPointerUp();
  }
};

class PointerRoutingTest : public HeadlessFixture {
 public:
  using HeadlessFixture::scene;
  PointerRoutingTest() { engine().AddSystem(&ui); }
  // Unregisters ui while it still exists: members are destroyed only after this body has run, so
  // the engine is not left holding a pointer to a dead system.
  ~PointerRoutingTest() override { engine().RemoveSystem(&ui); }

  void SetUp() override { Build(); }

  // A fresh scene: the world's probe and one button in the middle of an overlay canvas.
  void Build() {
    // Runs before each test and again for each row of the table test that rearranges the scene. It
    // points probe, canvas and button at new objects, so no pointer into the earlier scene should
    // be kept across a call.
    LoadEmptyScene();
    // The click counts belong to the fixture and outlive the scene, so they are zeroed by hand;
    // the probe is a new component and starts from zero by itself.
    clicks = 0;
    disabledClicks = 0;
    probe = scene().Create("World")->AddComponent<WorldProbe>();
    canvas = test::MakeCanvas(scene());
    // 200 x 100 reference pixels at the centre: screen x 220..320, y 455..505.
    button = AddButton(canvas->gameObject(), {0, 0});
    button->onClick.Add([this] { ++clicks; });
    button->onDisabledClick.Add([this] { ++disabledClicks; });
    Step();
  }

  // position is in reference pixels from the parent's centre. No listener is attached here: clicks
  // and disabledClicks follow only the button made in Build, and other callers add their own.
  Button* AddButton(GameObject* parent, glm::vec2 position) {
    RectTransform* rt = test::MakeElement(scene(), parent, {0.5f, 0.5f}, {200, 100}, position, "Button");
    rt->gameObject()->AddComponent<Image>(glm::vec4(1.0f));
    return rt->gameObject()->AddComponent<Button>();
  }

  // Down at from, a move per point of path, up at the last point; a frame per step.
  void Gesture(glm::vec2 from, std::vector<glm::vec2> path) {
    input().QueuePointer(true, from);
    Step();
    // Remembers the last point so that the release happens there. With an empty path that is the
    // starting point, which makes the gesture a plain tap.
    glm::vec2 at = from;
    for (glm::vec2 p : path) {
      input().QueuePointerMove(p);
      Step();
      at = p;
    }
    input().QueuePointer(false, at);
    Step();
    // One more frame with nothing queued, so that anything reported just after the release is
    // counted before the caller checks.
    Step();
  }

  static constexpr glm::vec2 ON_BUTTON{270, 480};
  // Left of the button's x 220 and above its y 505. It also lies outside the 400 x 400 covers used
  // below, which span x 170..370 and y 380..580 on screen.
  static constexpr glm::vec2 EMPTY{100, 800};

  test::ViewportGuard viewport;
  // true makes this the headless interface, which leaves the cursor alone; the cursor test builds
  // a second one with false.
  UiSystem ui{true};
  WorldProbe* probe = nullptr;
  Canvas* canvas = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  int disabledClicks = 0;
};

TEST_F(PointerRoutingTest, AGestureThatStartsOnAButtonNeverReachesTheWorld) {
  struct Case {
    const char* label;
    std::vector<glm::vec2> path;
    int clicks;
  };
  // {300, 490} and {260, 470} are inside the button and EMPTY is outside. The second row leaves
  // and returns yet still clicks, the third does not: the click depends on where the finger lifts,
  // not on having stayed on the button.
  const Case cases[] = {
      {"tap", {}, 1},
      {"wander and come back", {{300, 490}, EMPTY, {260, 470}}, 1},
      {"slide off and lift elsewhere", {{300, 490}, EMPTY}, 0},
  };
  for (const Case& c : cases) {
    // The rows share one scene, so the counts of the previous gesture must be cleared first.
    probe->Reset();
    clicks = 0;
    Gesture(ON_BUTTON, c.path);
    EXPECT_EQ(probe->downs, 0) << c.label;
    EXPECT_EQ(probe->held, 0) << c.label;
    EXPECT_EQ(probe->ups, 0) << c.label;
    EXPECT_EQ(clicks, c.clicks) << c.label;
  }
  // The next gesture on empty screen is the world's again.
  probe->Reset();
  Gesture(EMPTY, {});
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->ups, 1);
}

TEST_F(PointerRoutingTest, AGestureThatStartsOnEmptyScreenIsTheWorldsAndNeverClicks) {
  // {250, 600} is still above the button, so the pointer reaches it only with the last move and
  // lifts there.
  Gesture(EMPTY, {{250, 600}, ON_BUTTON});
  EXPECT_EQ(probe->downs, 1);
  // The touch-down frame and the two moves make three held frames. The bound is a minimum, so the
  // test does not fix whether the release frame counts as held too.
  EXPECT_GE(probe->held, 3);
  EXPECT_EQ(probe->ups, 1);
  EXPECT_EQ(clicks, 0) << "lifting on a button does not click it";
}

TEST_F(PointerRoutingTest, WhatTheTouchDownLandsOnDecides) {
  struct Case {
    const char* label;
    std::function<void(PointerRoutingTest&)> arrange;
    int worldDowns, clicks;
    int disabledClicks = 0;  // taps that land on a button that is off: the game says why
  };
  // An unusable button or group still keeps the touch from the world (0 downs), whereas a group
  // with blocksRaycasts off or a hidden button gives it up (1 down).
  const Case cases[] = {
      {"an interactable button", [](PointerRoutingTest&) {}, 0, 1},
      {"a button that is not interactable keeps the touch but does not click",
       [](PointerRoutingTest& t) { t.button->interactable = false; }, 0, 0, 1},
      {"a group that is not interactable",
       [](PointerRoutingTest& t) { t.canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, 0, 0,
       1},
      {"a group that lets touches through",
       [](PointerRoutingTest& t) { t.canvas->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 1,
       0},
      {"a hidden button", [](PointerRoutingTest& t) { t.button->gameObject()->SetActive(false); }, 1, 0},
      {"a plain image over the button takes the hit",
       [](PointerRoutingTest& t) {
         // Added after the button in the same canvas, the cover lies on top of it and over the tap
         // point. It takes the hit from the button, but a plain image does not claim the gesture,
         // so the world still sees the touch.
         RectTransform* cover =
             test::MakeElement(t.scene(), t.canvas->gameObject(), {0.5f, 0.5f}, {400, 400}, {0, 0}, "Cover");
         cover->gameObject()->AddComponent<Image>(glm::vec4(0, 0, 0, 0.5f));
       },
       1, 0},
      {"an image that does not take hits lets the button have it",
       [](PointerRoutingTest& t) {
         RectTransform* cover =
             test::MakeElement(t.scene(), t.canvas->gameObject(), {0.5f, 0.5f}, {400, 400}, {0, 0}, "Cover");
         cover->gameObject()->AddComponent<Image>(glm::vec4(0, 0, 0, 0.5f))->raycastTarget = false;
       },
       0, 1},
      {"a blocking panel keeps the touch from the world",
       [](PointerRoutingTest& t) {
         // The same cover as in the plain image row; blocksGestures alone turns the expected world
         // downs from 1 to 0.
         RectTransform* cover =
             test::MakeElement(t.scene(), t.canvas->gameObject(), {0.5f, 0.5f}, {400, 400}, {0, 0}, "Cover");
         cover->gameObject()->AddComponent<Image>(glm::vec4(0, 0, 0, 0.5f))->blocksGestures = true;
       },
       0, 0},
      {"a child of the button clicks it",
       [](PointerRoutingTest& t) {
         // The tap point lies on the icon, which has no Button of its own, so the hit has to be
         // passed up to the parent for the click to count.
         RectTransform* icon =
             test::MakeElement(t.scene(), t.button->gameObject(), {0.5f, 0.5f}, {60, 60}, {0, 0}, "Icon");
         icon->gameObject()->AddComponent<Image>(glm::vec4(1, 0, 0, 1));
       },
       0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each row changes the scene in its own way, so it starts from a rebuilt one; otherwise a
    // group or cover from an earlier row would still be in force.
    Build();
    c.arrange(*this);
    // Lets a frame pass with the arrangement in place before the touch-down, whose hit test
    // decides the whole gesture.
    Step();
    Gesture(ON_BUTTON, {});
    EXPECT_EQ(probe->downs, c.worldDowns);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(disabledClicks, c.disabledClicks);
  }
}

TEST_F(PointerRoutingTest, ATapFlipsAToggleAndShowsItsGraphicWhileOn) {
  // The toggle takes the same place and size as the fixture's button, which is hidden so that it
  // plays no part in the taps.
  button->gameObject()->SetActive(false);
  RectTransform* rt = test::MakeElement(scene(), canvas->gameObject(), {0.5f, 0.5f}, {200, 100}, {0, 0}, "Toggle");
  rt->gameObject()->AddComponent<Image>(glm::vec4(1.0f));
  auto* toggle = rt->gameObject()->AddComponent<Toggle>();
  GameObject* check =
      test::MakeElement(scene(), rt->gameObject(), {0.5f, 0.5f}, {50, 50}, {0, 0}, "Check")->gameObject();
  toggle->graphic = check;
  // Fixes the starting state before the listener is added, so changes can hold nothing but the
  // results of the two taps.
  toggle->SetIsOn(false);
  std::vector<bool> changes;
  toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });
  Step();
  Gesture(ON_BUTTON, {});
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(check->activeSelf());
  Gesture(ON_BUTTON, {});
  EXPECT_FALSE(toggle->isOn);
  EXPECT_FALSE(check->activeSelf());
  // Comparing the whole list also proves that each tap notifies once, which the state checks above
  // would not show.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_EQ(probe->downs, 0);
}

TEST_F(PointerRoutingTest, TheTopmostCanvasIsHitFirst) {
  Canvas* over = test::MakeCanvas(scene(), 10, "Over");
  Button* top = AddButton(over->gameObject(), {0, 0});
  int topClicks = 0;
  top->onClick.Add([&] { ++topClicks; });
  // Created last but with the lowest order. If creation order decided between canvases this one
  // would win the tap, so the result must come from the order value.
  Canvas* under = test::MakeCanvas(scene(), -5, "Under");
  int underClicks = 0;
  AddButton(under->gameObject(), {0, 0})->onClick.Add([&] { ++underClicks; });
  Step();
  Gesture(ON_BUTTON, {});
  EXPECT_EQ(topClicks, 1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(underClicks, 0);

  // Within a canvas, the later sibling is drawn on top and is hit first.
  topClicks = 0;
  // Same place, size and canvas as top, so sibling order is all that separates them.
  Button* later = AddButton(over->gameObject(), {0, 0});
  int laterClicks = 0;
  later->onClick.Add([&] { ++laterClicks; });
  Step();
  Gesture(ON_BUTTON, {});
  EXPECT_EQ(laterClicks, 1);
  EXPECT_EQ(topClicks, 0);
}

TEST_F(PointerRoutingTest, AWindowsCursorPointsAHandOverAButtonThatTakesClicks) {
  // A windowed interface beside the headless one; only its input step runs (no drawing here).
  UiSystem windowed{false};
  // The order matters: Step takes in the queued move, and only then can the windowed interface,
  // which the engine does not run, judge the new pointer position.
  auto cursorAt = [&](glm::vec2 at) {
    input().QueuePointerMove(at);
    Step();
    windowed.OnInput();
    return input().cursorShape();
  };
  EXPECT_EQ(cursorAt({270, 480}), CursorShape::Hand);
  EXPECT_EQ(cursorAt({270, 700}), CursorShape::Arrow) << "off the button";
  button->interactable = false;
  EXPECT_EQ(cursorAt({270, 480}), CursorShape::Arrow) << "a button that is off takes no click";
  // The pointer still rests on the button, which takes clicks again, so a windowed interface would
  // now show the hand. The arrow left by the previous check therefore proves that the headless one
  // wrote nothing.
  button->interactable = true;
  Step();
  ui.OnInput();
  EXPECT_EQ(input().cursorShape(), CursorShape::Arrow) << "headless, the cursor is never touched";
}

}  // namespace
}  // namespace lumora
