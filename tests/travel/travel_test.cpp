// Travel: the panel's destination buttons in the order the player can use them, one trip
// however many presses, the take-off and the load 2.5 s later, and the arrow to the helicopter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/game_names.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "support/headless_fixture.h"
#include "support/stand_in_keeper.h"
#include "travel/travel.h"

namespace lumora {
namespace {

// The panel sets itself up when Show first activates it, so a test stores the animals it owns
// before that. Each animal key opens one destination: ELEPHANT the savanna, TIGER the jungle.
class TravelTest : public HeadlessFixture {
 protected:
  // The scene of that index with a ready conductor, a keeper and a travel panel of six
  // buttons, each a Button with a label and an "ImageLock"; the panel starts hidden.
  void Build(int sceneIndex) {
    for (int i = 0; i <= 5; ++i) engine().scenes().Register(i, "Scene" + std::to_string(i), [](Scene&) {});
    engine().LoadSceneNow(sceneIndex);
    Scene& s = ActiveScene();
    s.BeginBuild();
    game = s.Create("GameManager")->AddComponent<GameManager>();
    // Marked ready by hand and disabled, so the panel finds a ready manager whose own updates do
    // not run.
    game->isReady = true;
    game->SetEnabled(false);
    keeper = test::AddStandInKeeper(s, {0.0f, 1.0f, 0.0f});
    panel = s.Create("PanelTravel");
    // Hidden before the components are added, so the panel's set-up waits for Show.
    panel->SetActive(false);
    group = panel->AddComponent<CanvasGroup>();
    GameObject* list = s.Create("Buttons", panel);
    content = panel->AddComponent<TravelPanelContentManager>();
    content->gameManager = game;
    content->parentCanvasGroup = group;
    // Pointers to the panel's own fields, so the loop below can fill them. The order here is also
    // the buttons' order in the list before the panel sorts it.
    Ref<GameObject>* slots[] = {&content->zooButton,    &content->savanaButton, &content->forestButton,
                                &content->arcticButton, &content->jungleButton, &content->jurassicButton};
    for (Ref<GameObject>* slot : slots) {
      GameObject* b = s.Create("Button", list);
      b->AddComponent<Button>();
      s.Create("Label", b)->AddComponent<Text>();
      s.Create("ImageLock", b);
      *slot = b;
    }
    s.EndBuild();
  }

  void Show() {
    panel->SetActive(true);
    Step(2);
    ASSERT_TRUE(content->initialized);
  }

  // The shown buttons' labels in display order.
  std::vector<std::string> Shown() {
    // Goes through the buttons' common parent in sibling order and skips the inactive ones, so the
    // result is the column a player would see.
    std::vector<std::string> labels;
    for (Transform* b : content->zooButton->transform.parent()->children())
      if (b->gameObject()->activeSelf()) labels.push_back(b->gameObject()->GetComponentInChildren<Text>(true)->text);
    return labels;
  }

  Button& ButtonOf(const Ref<GameObject>& b) { return *b->GetComponent<Button>(); }

  GameManager* game = nullptr;
  PlayerManager* keeper = nullptr;
  GameObject* panel = nullptr;
  CanvasGroup* group = nullptr;
  TravelPanelContentManager* content = nullptr;
};

TEST_F(TravelTest, UnlockedDestinationsComeFirstInTheirOrderAndTheKeepersOwnSceneIsHidden) {
  settings().SetInt("ELEPHANT", 1);
  settings().SetInt("TIGER", 1);
  Build(2);  // in the forest, which is locked: all six places are set up
  Show();
  // The jungle button was created fifth, behind the locked forest and arctic, and moves up to
  // third. Five labels remain of six, as the forest's own button is hidden.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Zoo", "Savane", "Jungle", "Locked", "Locked"}));
  EXPECT_EQ(content->zooButton->transform.GetSiblingIndex(), 0);
  EXPECT_EQ(content->savanaButton->transform.GetSiblingIndex(), 1);
  EXPECT_EQ(content->jungleButton->transform.GetSiblingIndex(), 2);
  // Only their order is compared, because the hidden forest button is a locked one too and takes
  // up an index among them.
  EXPECT_LT(content->arcticButton->transform.GetSiblingIndex(), content->jurassicButton->transform.GetSiblingIndex())
      << "the locked ones keep their relative order";
  EXPECT_FALSE(content->forestButton->activeSelf()) << "no trip to where the keeper is";
  EXPECT_FALSE(ButtonOf(content->arcticButton).interactable);
  EXPECT_TRUE(ButtonOf(content->jungleButton).interactable);
  EXPECT_FALSE(content->jungleButton->transform.Find("ImageLock")->gameObject()->activeSelf());
  EXPECT_TRUE(content->arcticButton->transform.Find("ImageLock")->gameObject()->activeSelf());
}

TEST_F(TravelTest, ANewZooOffersTheSavannaAndHidesTheZooButton) {
  settings().SetInt("ELEPHANT", 1);  // the elephants' enclosure is owned from the start
  Build(0);
  Show();
  EXPECT_FALSE(content->zooButton->activeSelf());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Savane", "Locked", "Locked", "Locked", "Locked"}));
}

TEST_F(TravelTest, TwoQuickPressesMakeOneTripThatLoadsTheBiomeTwoAndAHalfSecondsLater) {
  settings().SetInt("ELEPHANT", 1);
  settings().SetInt("TIGER", 1);
  Build(0);
  Show();
  ButtonOf(content->savanaButton).Click();
  // Pressed with no frame in between and on another button, so a second trip would show in the
  // analytics or in the scene that loads.
  ButtonOf(content->jungleButton).Click();
  EXPECT_EQ(AnalyticsCount("Travel_SAVANA"), 1);
  EXPECT_EQ(AnalyticsCount("Travel_JUNGLE"), 0);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  // 2.4 s is 144 frames and 2.6 s is 156, either side of the 150 frames that the 2.5 s delay
  // takes.
  StepSeconds(2.4);
  EXPECT_EQ(ActiveScene().buildIndex(), 0);
  StepSeconds(0.2);
  EXPECT_EQ(ActiveScene().buildIndex(), 1) << "the savanna";
}

TEST_F(TravelTest, TheArrowPointsFromTheEdgeAndOnlyWhileTheHelicopterIsWellOffScreen) {
  const glm::vec2 screen{540.0f, 960.0f};
  struct Case {
    glm::vec3 d;
    glm::vec2 at;
    float degrees;
  };
  // The offset d picks the edge: x the left or right one, z the top or bottom, 40 pixels in. So x
  // = 10 gives 540 - 40 = 500 at mid height. The angle is 0 at the bottom edge and 90 at the
  // right.
  for (const Case& c :
       {Case{{10.0f, 0.0f, 0.0f}, {540.0f - 40.0f, 480.0f}, 90.0f}, Case{{-10.0f, 0.0f, 0.0f}, {40.0f, 480.0f}, -90.0f},
        Case{{0.0f, 0.0f, 10.0f}, {270.0f, 960.0f - 40.0f}, 180.0f}, Case{{0.0f, 0.0f, -10.0f}, {270.0f, 40.0f}, 0.0f},
        Case{{0.0f, 0.0f, 0.0f}, {540.0f - 40.0f, 480.0f}, 90.0f}}) {  // sign(0) is positive
    SCOPED_TRACE(testing::Message() << c.d.x << " " << c.d.z);
    HelicopterFinder::Placement p = HelicopterFinder::Place(c.d, screen, 40.0f);
    EXPECT_NEAR(p.screen.x, c.at.x, 1e-3f);
    EXPECT_NEAR(p.screen.y, c.at.y, 1e-3f);
    EXPECT_FLOAT_EQ(p.degrees, c.degrees);
  }
  const float half = screen.x * HelicopterFinder::HALF_SIZE_OF_WIDTH;  // 91.8
  // The centre may lie up to 91.8 pixels outside the screen and still count as visible, so 91
  // passes and 92 does not. The same margin, taken from the width, applies at the top: 960 + 91.8
  // = 1051.8.
  EXPECT_TRUE(HelicopterFinder::Visible({-91.0f, 480.0f}, screen, half));
  EXPECT_FALSE(HelicopterFinder::Visible({-92.0f, 480.0f}, screen, half));
  EXPECT_TRUE(HelicopterFinder::Visible({270.0f, 960.0f + 91.0f}, screen, half));
  EXPECT_FALSE(HelicopterFinder::Visible({270.0f, 960.0f + 92.0f}, screen, half));
}

TEST_F(TravelTest, TheArrowStepsRoundTheHudAlongItsEdge) {
  const glm::vec2 screen{540.0f, 960.0f};
  const glm::vec4 gold{170.0f, 885.0f, 200.0f, 57.0f};     // the counter, top middle
  const glm::vec4 settings{460.0f, 815.0f, 70.0f, 70.0f};  // a button on the right, under it
  const glm::vec4 cart{440.0f, 20.0f, 90.0f, 90.0f};       // a button at the bottom right
  // Treats the arrow as a 40 pixel square around c and r as x, y, width, height, with touching
  // edges still counted as clear.
  auto clear = [](glm::vec2 c, const glm::vec4& r) {
    return c.x + 20.0f <= r.x || c.x - 20.0f >= r.x + r.z || c.y + 20.0f <= r.y || c.y - 20.0f >= r.y + r.w;
  };
  const std::vector<glm::vec4> hud{gold, settings, cart};
  struct Case {
    glm::vec2 at;
    glm::vec2 expected;
  };
  // Each push keeps x and moves y toward the middle of the screen, to 24 pixels from the obstacle:
  // half the arrow plus a gap of 4. For the counter that is 885 - 24 = 861, for the cart 20 + 90 +
  // 24 = 134.
  for (const Case& c : {Case{{270.0f, 920.0f}, {270.0f, 861.0f}},   // under the counter, pushed below it
                        Case{{500.0f, 850.0f}, {500.0f, 791.0f}},   // beside the button on the right edge
                        Case{{500.0f, 60.0f}, {500.0f, 134.0f}},    // on the cart button, pushed above it
                        Case{{40.0f, 480.0f}, {40.0f, 480.0f}}}) {  // clear: it stays
    glm::vec2 moved = HelicopterFinder::KeepClearOfHud(c.at, 40.0f, screen, hud);
    EXPECT_NEAR(moved.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(moved.y, c.expected.y, 1e-3f);
    for (const glm::vec4& r : hud) EXPECT_TRUE(clear(moved, r)) << moved.x << " " << moved.y;
  }
}

TEST_F(TravelTest, TheArrowShowsOnlyWhileTheKeeperWalksFreelyAndTheHelicopterIsOffScreen) {
  Build(1);
  Scene& s = ActiveScene();
  s.BeginBuild();
  GameObject* eye = s.Create("Main Camera", keeper->gameObject());
  eye->tag = "MainCamera";
  eye->transform.localPosition = {0.0f, 10.0f, -10.0f};
  // The camera sits 10 up and 10 back, so a 45 degree tilt down centres the view on the keeper,
  // and as its child it follows along.
  eye->transform.localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
  eye->AddComponent<Camera>();
  GameObject* helicopter = s.Create("Helicopter");
  GameObject* arrow = s.Create("Arrow");
  auto* finder = s.Create("HelicopterFinder")->AddComponent<HelicopterFinder>();
  finder->player = keeper;
  finder->helicopterBody = helicopter;
  finder->arrowUISprite = arrow;
  s.EndBuild();

  helicopter->transform.localPosition = {0.0f, 1.0f, 3.0f};  // in view
  Step();
  EXPECT_FALSE(arrow->activeSelf());
  helicopter->transform.localPosition = {200.0f, 1.0f, 0.0f};  // far to the right
  Step();
  EXPECT_TRUE(arrow->activeSelf());
  // The helicopter is still far off screen, so the lock alone has to hide the arrow.
  keeper->LockMovement();
  Step();
  EXPECT_FALSE(arrow->activeSelf()) << "no arrow while the keeper is held";
}

}  // namespace
}  // namespace lumora
