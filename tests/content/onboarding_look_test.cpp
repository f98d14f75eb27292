// The tutorial's looks in the real scenes: every object the tutorial's manager looks up is where
// it looks, hidden until the manager shows it; the manager finds them all after its scene set-up;
// nothing of them takes a tap from the button or the world under it; the hands sit on their
// buttons and the speech bubble keeps off them; the arrow at the keeper's feet points the way
// whichever way he turns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/interface/onboarding_look.h"
#include "content/models/onboarding_arrow.h"
#include "content/scenes.h"
#include "core/loading_screen_manager.h"
#include "localization/i18n.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_scene.h"
#include "platform/ui/ui_system.h"
#include "player/player_manager.h"
#include "support/headless_fixture.h"
#include "travel/travel.h"
#include "tutorial/onboarding_manager.h"
#include "ui/follow_element.h"
#include "ui/position_on_screen.h"
#include "ui/ui_manager.h"
#include "visitors/boat.h"
#include "visitors/ui_boat_manager.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora {
namespace {

using M = OnboardingManager;

const char* const HANDS[] = {M::HAND_TRAVEL_TO_SAVANE,
                             M::HAND_TRAVEL_TO_ZOO,
                             M::HAND_ADD_ELEPHANT,
                             M::HAND_FILL_FOOD,
                             M::HAND_CLOSE_ENCLOSURE_PANEL,
                             M::HAND_ADD_VISITOR,
                             M::HAND_CLOSE_BOAT_PANEL,
                             M::HAND_CLAIM_GOLD,
                             M::HAND_ELEPHANT};

class OnboardingLookTest : public HeadlessFixture {
 protected:
  // The interface's input system, as the game has it: taps reach the buttons through it.
  OnboardingLookTest() {
    I18N::SetLanguageOverride("en");
    engine().AddSystem(&uiSystem);
  }
  ~OnboardingLookTest() override { engine().RemoveSystem(&uiSystem); }

  void Load(SceneType type) {
    MakeSdkReady();
    LoadGameScene(static_cast<int>(type));
  }
  // Until the manager has set up the scene and found its objects, and the scene is in view.
  bool SetUp(int maxFrames = 1800) {
    return StepUntil(
        [] {
          auto* ui = FindObjectOfType<UIManager>();
          return M::instance && M::instance->sceneInitialized() &&
                 !(LoadingScreenManager::instance && LoadingScreenManager::instance->isShown()) && ui &&
                 !ui->blackScreenShown();
        },
        maxFrames);
  }

  static Transform* UiRoot() {
    auto* ui = FindObjectOfType<UIManager>(true);
    return ui ? &ui->transform() : nullptr;
  }
  static GameObject* Hint(const char* name) {
    Transform* root = UiRoot();
    Transform* panel = root ? root->Find(M::PANEL_ONBOARDING) : nullptr;
    Transform* t = panel ? panel->Find(name) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  static GameObject* MessagePanel() {
    Transform* root = UiRoot();
    Transform* t = root ? root->Find(M::PANEL_MESSAGE_ONBOARDING) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  static GameObject* HelicopterCircle() {
    auto* travel = FindObjectOfType<TravelAnimationManager>(true);
    Transform* t = travel ? travel->transform().Find(M::PIPE_CIRCLE) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  // The names the manager looks up, found the way it finds them; what is missing or already
  // shown is said.
  static std::vector<std::string> Problems(bool zoo) {
    std::vector<std::string> problems;
    auto check = [&](const char* what, GameObject* object, bool mayShow = false) {
      if (!object)
        problems.push_back(std::string(what) + " is missing");
      else if (!mayShow && object->activeSelf())
        problems.push_back(std::string(what) + " is shown at build");
    };
    for (const char* hand : HANDS) check(hand, Hint(hand));
    check(M::SWIPE_ONBOARDING, Hint(M::SWIPE_ONBOARDING));
    check(JOYSTICK_ONBOARDING, Hint(JOYSTICK_ONBOARDING));
    GameObject* message = MessagePanel();
    check(M::PANEL_MESSAGE_ONBOARDING, message);
    if (message && !message->GetComponentInChildren<Text>(true)) problems.push_back("the bubble has no text");
    GameObject* circle = HelicopterCircle();
    check("the helicopter's circle", circle, true);
    check("the helicopter's arrow",
          circle && circle->transform.childCount() > 0 ? circle->transform.GetChild(0)->gameObject() : nullptr);
    auto* rotator = FindObjectOfType<OnboardingArrowRotator>(true);
    check("the direction arrow", rotator && rotator->arrow ? rotator->arrow.Get() : nullptr);
    if (rotator && !rotator->gameObject()->activeInHierarchy()) problems.push_back("the arrow's rotator sleeps");
    if (zoo) {
      auto* boat = FindObjectOfType<Boat>(true);
      Transform* ring = boat ? boat->transform().Find(M::PIPE_CIRCLE) : nullptr;
      check("the boat's circle", ring ? ring->gameObject() : nullptr, true);
    }
    return problems;
  }

  // A tap of the finger at a screen point: down on one frame, up on the next.
  void Tap(glm::vec2 at) {
    input().QueuePointer(true, at);
    Step();
    input().QueuePointer(false, at);
    Step();
  }

  static glm::vec4 CanvasRectOf(GameObject* object) { return object->GetComponent<RectTransform>()->CanvasRect(); }
  static bool Overlap(glm::vec4 a, glm::vec4 b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
  }

  test::ViewportGuard viewport;
  UiSystem uiSystem{true};
};

TEST_F(OnboardingLookTest, TheManagerFindsEveryLookInTheZooAndTheSavannaAndNoneShowsAtBuild) {
  for (SceneType type : {SceneType::ZOO, SceneType::SAVANA}) {
    SCOPED_TRACE(SceneName(type));
    Load(type);
    for (const std::string& problem : Problems(type == SceneType::ZOO)) ADD_FAILURE() << problem;

    ASSERT_TRUE(SetUp()) << "the manager sets the scene up";
    M& m = *M::instance;
    for (const Ref<GameObject>* found :
         {&m.handTravelToSavane, &m.handTravelToZoo, &m.handAddElephant, &m.handFillFood, &m.handCloseEnclosurePanel,
          &m.handAddVisitor, &m.handCloseBoatPanel, &m.handClaimGold, &m.handElephant, &m.swipeOnboarding,
          &m.panelMessageOnboarding, &m.helicopterCircle, &m.helicopterArrow, &m.joystickOnboarding})
      EXPECT_TRUE(*found) << "a look the manager holds is empty";
    EXPECT_TRUE(m.textMessageOnboarding);
    EXPECT_TRUE(m.arrowRotator);
    EXPECT_EQ(static_cast<bool>(m.boatCircle), type == SceneType::ZOO);
    EXPECT_TRUE(m.handElephant->GetComponent<PositionOnScreen>()) << "the elephant's hand follows a world object";
    // A new game: the manager itself shows the joystick hint, the first message and the way to
    // the helicopter.
    if (type == SceneType::ZOO) {
      Step(2);
      EXPECT_TRUE(m.joystickOnboarding->activeInHierarchy());
      EXPECT_TRUE(m.panelMessageOnboarding->activeInHierarchy());
      EXPECT_EQ(m.textMessageOnboarding->text, I18N::Get("TextOnboarding0"));
      EXPECT_TRUE(m.helicopterArrow->activeInHierarchy());
      EXPECT_TRUE(m.arrowRotator->arrow->activeInHierarchy());
    }
  }
}

TEST_F(OnboardingLookTest, WithTheTutorialDoneNothingOfItEverShows) {
  settings().SetInt(M::ONBOARDING_DONE_PPREF, 1);
  Load(SceneType::ZOO);
  Step(600);
  EXPECT_FALSE(M::instance);
  for (const std::string& problem : Problems(true)) ADD_FAILURE() << problem;
}

// The hand's fingertip is on its button, the bubble keeps clear of the button, and a tap where
// the hand points presses the button under it.
TEST_F(OnboardingLookTest, EachHandSitsOnItsButtonClearOfTheBubbleAndLetsItsTapThrough) {
  Load(SceneType::ZOO);
  ASSERT_TRUE(SetUp());
  M& m = *M::instance;
  m.CompleteJoystickOnboarding();  // message 1 in the bubble
  auto* ui = FindObjectOfType<UIManager>(true);
  auto* enclos = FindObjectOfType<UIEnclosManager>(true);
  auto* boat = FindObjectOfType<UIBoatManager>(true);
  auto* travel = ui->panelTravel->GetComponent<TravelPanelContentManager>();
  ASSERT_TRUE(enclos && boat && travel);
  GameObject* bubble = MessagePanel()->transform.Find("Bubble")->gameObject();

  // Over the world the bubble takes no gesture: a drag that starts on it walks the keeper.
  Step();
  glm::vec4 bubbleRect = bubble->GetComponent<RectTransform>()->ScreenRect();
  input().QueuePointer(true, {bubbleRect.x + bubbleRect.z * 0.5f, bubbleRect.y + bubbleRect.w * 0.5f});
  Step();
  EXPECT_TRUE(input().GetWorldPointer()) << "the world owns a touch on the bubble";
  input().QueuePointer(false, {bubbleRect.x + bubbleRect.z * 0.5f, bubbleRect.y + bubbleRect.w * 0.5f});
  Step(2);

  struct Case {
    const char* hand;
    GameObject* panel;
    Button* button;
  };
  const Case cases[] = {
      {M::HAND_ADD_ELEPHANT, enclos->panel.Get(), enclos->addAnimalButton.Get()},
      {M::HAND_FILL_FOOD, enclos->panel.Get(), enclos->fillFoodButton.Get()},
      {M::HAND_CLAIM_GOLD, enclos->panel.Get(), enclos->claimGoldButton.Get()},
      {M::HAND_CLOSE_ENCLOSURE_PANEL, enclos->panel.Get(), enclos->closeButton.Get()},
      {M::HAND_ADD_VISITOR, boat->panel.Get(), boat->maxNumberOfVisitorButton.Get()},
      {M::HAND_CLOSE_BOAT_PANEL, boat->panel.Get(), boat->closeButton.Get()},
      // Last: its tap sets off the flight to the savanna.
      {M::HAND_TRAVEL_TO_SAVANE, ui->panelTravel.Get(), travel->savanaButton->GetComponent<Button>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hand);
    ASSERT_TRUE(c.button);
    c.panel->SetActive(true);
    GameObject* hand = Hint(c.hand);
    hand->SetActive(true);
    Step(2);
    c.button->interactable = true;
    glm::vec2 fingertip(hand->transform.position());
    EXPECT_TRUE(c.button->GetComponent<RectTransform>()->ContainsScreenPoint(fingertip)) << "on its button";
    EXPECT_FALSE(Overlap(CanvasRectOf(bubble), CanvasRectOf(c.button->gameObject())))
        << "the bubble keeps off the button";

    int clicks = 0;
    c.button->onClick.Add([&clicks] { ++clicks; });
    Tap(fingertip);
    EXPECT_EQ(clicks, 1) << "the tap went through the hand and the bubble";
    c.button->onClick.RemoveAll();
    hand->SetActive(false);
    c.panel->SetActive(false);
    Step();
  }
}

TEST_F(OnboardingLookTest, TheArrowAtTheKeepersFeetPointsTheWayWhicheverWayHeTurnsOrWalks) {
  Load(SceneType::ZOO);
  ASSERT_TRUE(SetUp());
  M& m = *M::instance;
  Step(2);
  OnboardingArrowRotator& rotator = *m.arrowRotator;
  ASSERT_EQ(rotator.destination.Get(), m.helicopterCircle.Get()) << "a new game starts with the way to the helicopter";
  auto* keeper = FindObjectOfType<PlayerManager>();
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(rotator.transform().parent(), &keeper->transform()) << "on the keeper, not on his turning figure";
  GameObject* figure = FindBelow(keeper->gameObject(), "Holder");
  ASSERT_NE(figure, nullptr);

  struct Case {
    const char* what;
    float figureYaw;
    glm::vec3 step;
  };
  const Case cases[] = {
      {"as he starts", 0.0f, {0, 0, 0}},
      {"turned away from it", 180.0f, {0, 0, 0}},
      {"turned aside and moved", 75.0f, {2.0f, 0.0f, -1.5f}},
  };
  for (const Case& c : cases) {
    figure->transform.SetRotation(glm::angleAxis(glm::radians(c.figureYaw), glm::vec3(0, 1, 0)));
    keeper->transform().localPosition += c.step;
    Step();
    glm::vec3 feet = keeper->transform().position();
    glm::vec3 to = m.helicopterCircle->transform.position() - feet;
    glm::vec3 arrowAt = rotator.arrow->transform.position() - feet;
    glm::vec2 want = glm::normalize(glm::vec2(to.x, to.z));
    glm::vec2 ahead = glm::vec2(arrowAt.x, arrowAt.z);
    EXPECT_GT(glm::dot(glm::normalize(ahead), want), 0.999f) << c.what;
    EXPECT_NEAR(glm::length(ahead), ONBOARDING_ARROW_AHEAD, 0.25f) << c.what << ": it lies ahead of his feet";
    EXPECT_NEAR(arrowAt.y, ONBOARDING_ARROW_LIFT, 0.02f) << c.what << ": just above the ground";
    glm::vec3 forward = rotator.arrow->transform.forward();
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(forward.x, forward.z)), want), 0.999f) << c.what << ": its point";
  }

  m.CompleteJoystickOnboarding();
  m.CompleteReachHelicopter();
  Step();
  EXPECT_FALSE(rotator.arrow->activeInHierarchy()) << "no destination, no arrow";
  EXPECT_FALSE(m.helicopterArrow->activeInHierarchy());
}

}  // namespace
}  // namespace lumora
