// The feeding mini-game: the camera flies to the feeder, rubbing the feeder through the
// pointer fills it step by step, the camera flies back to exactly where it stood.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <vector>

#include "content/interface/enclos_panel.h"
#include "content/interface/feeding_gauge_look.h"
#include "content/interface/widgets.h"
#include "core/game_names.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/image.h"
#include "support/headless_fixture.h"
#include "ui/world_label_fade.h"
#include "zoo/enclos.h"
#include "zoo/feeding_gauge.h"
#include "zoo/food_filler.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora {
namespace {

// Builds the smallest scene the mini-game needs: a camera on a keeper, the panel and the gauge on
// a canvas, and one enclosure with its feeder. The tests talk to the enclosure and the pointer and
// read the result from the filler, the camera and the gauge. The raw pointers below refer to
// objects owned by the scene.
class FeedingTest : public HeadlessFixture {
 protected:
  FeedingTest() {
    Scene& s = scene();
    // The components are connected between BeginBuild and EndBuild, so their references are in
    // place before the start-up hooks run. Two frames after EndBuild let that start-up finish.
    s.BeginBuild();
    // The camera rides on a turned keeper, as in the zoo.
    GameObject* keeper = s.Create("Keeper");
    keeper->transform.localPosition = {3.0f, 0.0f, -12.0f};
    keeper->transform.localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    GameObject* eye = s.Create("Camera", keeper);
    eye->tag = "MainCamera";
    eye->transform.localPosition = {0.137f, 9.31f, -7.77f};
    eye->transform.localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
    camera = eye->AddComponent<Camera>();
    camera->fieldOfView = FoodFiller::BASE_CAMERA_FOV;

    GameObject* canvas = UiCanvas(s, "Canvas", 10);
    panel = BuildEnclosPanel(s, canvas);
    gauge = BuildFeedingGauge(s, canvas);

    GameObject* pen = s.Create("Pen");
    enclosure = pen->AddComponent<Enclos>();
    enclosure->uiEnclosManager = panel;
    GameObject* feeder = s.Create("Feeder", pen);
    feeder->transform.localPosition = {1.0f, 0.0f, 2.0f};
    s.Create("Placeholder", feeder);
    filler = feeder->AddComponent<FoodFiller>();
    // The templates stand in for the real models. Their names matter, because the tests count and
    // find the falling pieces by the name FoodPiece.
    filler->fullFoodTemplate = [](Scene& sc) { return sc.Create("FoodMesh"); };
    filler->foodTemplate = [](Scene& sc) { return sc.Create("FoodPiece"); };
    GameObject* waypoint = s.Create("FeedingCameraWaypoint", feeder);
    waypoint->transform.localPosition = {0.0f, 4.0f, -3.0f};
    filler->feedingCameraWaypoint = waypoint;
    GameObject* surface = s.Create("FeederMechanic", feeder);
    // The rubbed surface has its own layer and collider, and the pointer must hit it for food to
    // be added. Its centre is 0.5 above the feeder and it is 0.4 thick, so its top lies at 0.7.
    surface->layer = Layer::FeederMechanic;
    surface->transform.localPosition = {0.0f, 0.5f, 0.0f};
    auto* box = surface->AddComponent<BoxCollider>();
    box->size = {2.0f, 0.4f, 1.2f};
    filler->mechanicCollider = box;
    s.EndBuild();
    Step(2);
  }

  // The feeder's middle on screen, as the player sees it now.
  glm::vec2 FeederOnScreen() const {
    // The offset of 0.7 is the top of the rubbed surface. The point depends on the camera's
    // current place, so it has to be asked for again once the camera has moved.
    glm::vec3 p = camera->WorldToScreenPoint(filler->transform().position() + glm::vec3(0.0f, 0.7f, 0.0f));
    return {p.x, p.y};
  }

  // Collects what a whole feeding looked like frame by frame. The two flags are only ever set, so
  // a single bad frame is enough to fail the test at the end.
  struct Run {
    std::vector<FeedingPhase> phases;  // each phase as it begins
    int steps = 0;                     // frames in which the food rose
    int feedingFrames = 0;
    bool fovWrong = false;  // 70 outside FEEDING or not 70 inside it
    int mostPieces = 0;
    bool gaugeWrong = false;  // the gauge shown outside FEEDING, hidden inside it, or its bar off
  };

  // Presses the fill action, then rubs the feeder's screen point until the game is over.
  Run FeedAndRub() {
    Run run;
    enclosure->StartFillingFood();
    bool down = false;
    float wiggle = 0.0f;
    // The limit is 3600 frames, a minute at 60 frames a second, so a game that does not end still
    // returns and fails on its list of phases.
    for (int frame = 0; frame < 60 * 60; ++frame) {
      FeedingPhase phase = filler->GetFeedingPhase();
      // Stores a phase only when it differs from the last one, which turns thousands of frames
      // into the short sequence the test compares.
      if (run.phases.empty() || run.phases.back() != phase) run.phases.push_back(phase);
      bool feeding = phase == FeedingPhase::FEEDING;
      if ((camera->fieldOfView == FoodFiller::FEEDING_CAMERA_FOV) != feeding) run.fovWrong = true;
      // Comes after the phase has been recorded, so the list ends with DISABLED. On frame 0 the
      // loop goes on regardless, to leave the request a frame to take effect.
      if (phase == FeedingPhase::DISABLED && frame > 0) break;
      if (feeding) {
        ++run.feedingFrames;
        glm::vec2 point = FeederOnScreen() + glm::vec2(wiggle, 0.0f);
        // The first press lands in the middle; after that the offset alternates between 6 and -6,
        // a move of 12 pixels each frame that stays near the feeder's middle.
        wiggle = wiggle > 0.0f ? -6.0f : 6.0f;
        if (!down)
          input().QueuePointer(true, point);
        else
          input().QueuePointerMove(point);
        down = true;
      } else if (down) {
        // The finger is lifted once feeding is over, and down is cleared so that this happens a
        // single time.
        input().QueuePointer(false, FeederOnScreen());
        down = false;
      }
      int before = enclosure->GetCurrentFood();
      Step();
      // Counts frames in which the food rose, not the amount, so two steps within one frame would
      // count as one and the total of 100 would not be met.
      if (enclosure->GetCurrentFood() > before) ++run.steps;
      bool gaugeShown = gauge->panel->activeSelf();
      // The phase is read again because it may have changed during the step, and the gauge must
      // match the phase as it is now.
      if (gaugeShown != (filler->GetFeedingPhase() == FeedingPhase::FEEDING)) run.gaugeWrong = true;
      float full =
          static_cast<float>(enclosure->GetCurrentFood()) / static_cast<float>(enclosure->GetMaxFoodCapacity());
      if (gaugeShown && std::abs(gauge->fillBar->fillAmount - full) > 1e-4f) run.gaugeWrong = true;
      int pieces = 0;
      for (GameObject* o : ActiveScene().GetRootGameObjects())
        if (o->name == "FoodPiece" && !o->destroyPending()) ++pieces;
      run.mostPieces = std::max(run.mostPieces, pieces);
    }
    return run;
  }

  Camera* camera = nullptr;
  UIEnclosManager* panel = nullptr;
  FeedingGauge* gauge = nullptr;
  Enclos* enclosure = nullptr;
  FoodFiller* filler = nullptr;
};

TEST_F(FeedingTest, RubbingAnEmptyFeederFillsItInAHundredStepsAndBringsThePanelBack) {
  ASSERT_EQ(enclosure->GetCurrentFood(), 0);
  ASSERT_TRUE(enclosure->foodMesh);
  // The food mesh was made from the template at start-up and hangs below the feeder, at its
  // minimum height while there is no food.
  EXPECT_EQ(enclosure->foodMesh->transform.parent(), &filler->transform());
  EXPECT_FLOAT_EQ(enclosure->foodMesh->transform.localScale.y, Enclos::MIN_FOOD_MESH_SCALE);
  panel->ShowPanelEnclos();

  Run run = FeedAndRub();

  const std::vector<FeedingPhase> expected{FeedingPhase::INIT_CAMERA, FeedingPhase::FEEDING, FeedingPhase::ENDING,
                                           FeedingPhase::DISABLED};
  EXPECT_EQ(run.phases, expected);
  EXPECT_FALSE(run.fovWrong);
  EXPECT_EQ(camera->fieldOfView, FoodFiller::BASE_CAMERA_FOV);
  EXPECT_EQ(run.steps, 100);
  // A hundred steps at 0.05 seconds each take 5 seconds, or 300 frames. Fewer frames would mean
  // that food is added faster than the limit allows.
  EXPECT_GE(run.feedingFrames, 5 * 60) << "one step per 0.05 s at most";
  EXPECT_EQ(enclosure->GetCurrentFood(), 2000);
  EXPECT_FLOAT_EQ(enclosure->foodMesh->transform.localScale.y, 1.0f);
  EXPECT_EQ(settings().GetInt(enclosure->GetUniqueId() + Enclos::CURRENT_FOOD_PPREF, 0), 2000);
  EXPECT_TRUE(panel->IsShown());
  EXPECT_TRUE(enclosure->IsFeedingRoutineRunning());
  EXPECT_GT(services().haptics().tapCount(), 0);
  EXPECT_FALSE(WorldLabelFade::LabelsHidden()) << "the pads' prices come back with the keeper's view";
  EXPECT_FALSE(run.gaugeWrong) << "the gauge shows the feeder's food while it is rubbed, and only then";
  EXPECT_TRUE(gauge->instruction->activeSelf()) << "without a tutorial, the gauge says to rub";
}

TEST_F(FeedingTest, TheCameraIsBackExactlyWhereItStoodAfterEveryFeeding) {
  Transform& eye = camera->transform();
  const glm::vec3 local = eye.localPosition;
  const glm::quat turn = eye.localRotation;
  for (int feeding = 0; feeding < 3; ++feeding) {
    SCOPED_TRACE(feeding);
    // A full feeder refuses to be filled, so without this the second and third rounds would not
    // start.
    enclosure->currentFoodCapacity = 0;
    Run run = FeedAndRub();
    ASSERT_EQ(filler->GetFeedingPhase(), FeedingPhase::DISABLED);
    // Compared exactly rather than within a tolerance, so even a tiny error fails instead of
    // adding up over many feedings.
    EXPECT_EQ(eye.localPosition, local);
    EXPECT_EQ(eye.localRotation, turn);
  }
}

TEST_F(FeedingTest, TouchesOffTheFeederFeedNothing) {
  enclosure->StartFillingFood();
  EXPECT_TRUE(WorldLabelFade::LabelsHidden()) << "no price floats in the feeder's close-up";
  ASSERT_TRUE(StepUntil([&] { return filler->GetFeedingPhase() == FeedingPhase::FEEDING; }, 600));
  // A press near the corner of the screen, away from the feeder. It is held for two seconds, time
  // enough for many steps if the place of the touch were ignored.
  input().QueuePointer(true, {4.0f, 4.0f});
  StepSeconds(2.0);
  input().QueuePointer(false, {4.0f, 4.0f});
  Step();
  EXPECT_EQ(enclosure->GetCurrentFood(), 0);
  EXPECT_EQ(filler->GetFeedingPhase(), FeedingPhase::FEEDING) << "there is no way out before the feeder is full";
}

TEST_F(FeedingTest, FoodPiecesFallIntoTheFeederAndVanish) {
  enclosure->StartFillingFood();
  ASSERT_TRUE(StepUntil([&] { return filler->GetFeedingPhase() == FeedingPhase::FEEDING; }, 600));
  input().QueuePointer(true, FeederOnScreen());
  Step(2);
  GameObject* piece = ActiveScene().Find("FoodPiece");
  ASSERT_NE(piece, nullptr);
  ASSERT_NE(piece->GetComponent<FoodInstanceDestroyer>(), nullptr);
  float spawnHeight = piece->transform.position().y;
  // The piece is made one unit above the feeder, and the tolerance allows for the little it has
  // already fallen.
  EXPECT_NEAR(spawnHeight, filler->transform().position().y + 1.0f, 0.01f);  // a frame of falling
  // The reference becomes empty when the object is destroyed, which a plain pointer would not
  // show. The finger is then lifted so that no further pieces are made.
  Ref<GameObject> first = piece;
  input().QueuePointer(false, FeederOnScreen());
  Step(30);
  ASSERT_TRUE(first);
  EXPECT_LT(first->transform.position().y, spawnHeight);
  EXPECT_GE(first->transform.position().y, filler->transform().position().y);
  // With the 30 frames before, this makes 100 frames, or about 1.67 seconds at 60 frames a second.
  // The search by name then shows that no other piece is left either.
  Step(70);  // more than 1.5 s after it was made
  EXPECT_FALSE(first);
  EXPECT_EQ(ActiveScene().Find("FoodPiece"), nullptr);
}

}  // namespace
}  // namespace lumora
