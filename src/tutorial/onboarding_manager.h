#pragma once
// The first game's tutorial: nineteen steps that lead a new player once round the whole loop
// (walk, fly to the savanna, dart and take an elephant, fly home, the pen and its feeder, the
// boat, the first pay, the first pad, the savanna again). The manager watches nothing itself:
// the game calls its activations and completions at fixed moments, and each one acts only when
// its step is not done yet and the step before it is. It owns the step flags (a flag is set
// exactly when its stored key exists), the hints (pointing hands, the swipe and joystick hints,
// the direction arrow on the ground) and the message bubble. While it runs `instance` is set;
// its end fires three notifications that switch on the ads, the rewarded offers and the review.
#include <array>
#include <string>

#include "core/resource_type.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace lumora {

class GameObject;
class MoneyTable;
class Platform;
class Scene;
class Text;
class Transform;

// Turns on the spot so that its arrow points at the destination, seen from above; hides the
// arrow while there is none.
class OnboardingArrowRotator : public Component {
 public:
  Ref<GameObject> arrow;
  Ref<GameObject> destination;

  void SetDestination(GameObject* target);
  void LateUpdate() override;
};

class OnboardingManager : public Component {
 public:
  static Ref<OnboardingManager> instance;
  static constexpr int NUMBER_OF_ONBOARDING_STEPS = 19;

  static constexpr const char* JOYSTICK_ONBOARDING_PPREF = "JOYSTICK_ONBOARDING";
  static constexpr const char* REACH_HELICOPTER_ONBOARDING_PPREF = "REACH_HELICOPTER_ONBOARDING";
  static constexpr const char* TRAVEL_TO_SAVANA_ONBOARDING_PPREF = "TRAVEL_TO_SAVANA_ONBOARDING";
  static constexpr const char* CATCH_AN_ELEPHANT_ONBOARDING_PPREF = "CATCH_AN_ELEPHANT_ONBOARDING";
  static constexpr const char* TAKE_ELEPHANT_ONBOARDING_PPREF = "TAKE_ELEPHANT_ONBOARDING";
  static constexpr const char* REACH_HELICOPTER_SAVANA_ONBOARDING_PPREF = "REACH_HELICOPTER_SAVANA_ONBOARDING";
  static constexpr const char* TRAVEL_TO_ZOO_ONBOARDING_PPREF = "TRAVEL_TO_ZOO_ONBOARDING";
  static constexpr const char* REACH_ENCLOSURE_ONBOARDING_PPREF = "REACH_ENCLOSURE_ONBOARDING";
  static constexpr const char* ADD_ELEPHANT_ONBOARDING_PPREF = "ADD_ELEPHANT_ONBOARDING";
  static constexpr const char* CLICK_FILL_FOOD_ONBOARDING_PPREF = "CLICK_FILL_FOOD_ONBOARDING";
  static constexpr const char* FILL_FOOD_ONBOARDING_PPREF = "FILL_FOOD_ONBOARDING";
  static constexpr const char* CLOSE_PANEL_ENCLOSURE_ONBOARDING_PPREF = "CLOSE_PANEL_ENCLOSURE_ONBOARDING";
  static constexpr const char* REACH_BOAT_ONBOARDING_PPREF = "REACH_BOAT_ONBOARDING";
  static constexpr const char* ADD_VISITOR_ONBOARDING_PPREF = "ADD_VISITOR_ONBOARDING";
  static constexpr const char* CLOSE_BOAT_PANEL_ONBOARDING_PPREF = "CLOSE_BOAT_PANEL_ONBOARDING";
  static constexpr const char* VISITOR_DROPPED_MONEY_ONBOARDING_PPREF = "VISITOR_DROPPED_MONEY_ONBOARDING";
  static constexpr const char* REACH_ENCLOSURE_MONEY_TABLE_ONBOARDING_PPREF = "REACH_ENCLOSURE_MONEY_TABLE_ONBOARDING";
  static constexpr const char* CLAIM_GOLD_ONBOARDING_PPREF = "CLAIM_GOLD_ONBOARDING";
  static constexpr const char* REACH_PLATFORM_TO_BUY_ONBOARDING_PPREF = "REACH_PLATFORM_TO_BUY_ONBOARDING";
  static constexpr const char* TRAVEL_TO_SAVANAH_AGAIN_ONBOARDING_PPREF = "TRAVEL_TO_SAVANAH_AGAIN_ONBOARDING";
  static constexpr const char* ONBOARDING_DONE_PPREF = "ONBOARDING_DONE";

  // The twenty step keys in step order (the visitor-paid moment between steps 15 and 16).
  static constexpr int STEP_FLAG_COUNT = 20;
  static const std::array<const char*, STEP_FLAG_COUNT>& StepKeys();

  // The messages that belong to the zoo; the others (3, 4, 5) belong to the hunting scenes.
  static constexpr std::array<int, 14> ZOO_SCENE_TEXTS_INDEXES{0, 1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  // The messages shown as soon as a scene has been set up.
  static constexpr std::array<int, 7> TEXTS_TO_SHOW_ON_START{0, 3, 6, 11, 14, 15, 16};
  static constexpr const char* MESSAGE_KEY_PREFIX = "TextOnboarding";

  // Names of the interface's tutorial objects under the HUD's root.
  static constexpr const char* PANEL_ONBOARDING = "PanelOnboarding";
  static constexpr const char* PANEL_MESSAGE_ONBOARDING = "PanelMessageOnboarding";
  static constexpr const char* HAND_TRAVEL_TO_SAVANE = "HandTravelToSavane";
  static constexpr const char* HAND_TRAVEL_TO_ZOO = "HandTravelToZoo";
  static constexpr const char* HAND_ADD_ELEPHANT = "HandAddElephant";
  static constexpr const char* HAND_FILL_FOOD = "HandFillFood";
  static constexpr const char* HAND_CLOSE_ENCLOSURE_PANEL = "HandCloseEnclosurePanel";
  static constexpr const char* HAND_ADD_VISITOR = "HandAddVisitor";
  static constexpr const char* HAND_CLOSE_BOAT_PANEL = "HandCloseBoatPanel";
  static constexpr const char* HAND_CLAIM_GOLD = "HandClaimGold";
  static constexpr const char* HAND_ELEPHANT = "HandElephant";
  static constexpr const char* SWIPE_ONBOARDING = "SwipeOnboarding";
  // The ring at the helicopter and at the boat; the helicopter's ring holds its arrow first.
  static constexpr const char* PIPE_CIRCLE = "PipeCircle";
  static constexpr const char* ENCLOSURE_WAYPOINT = "Waypoint";

  // Fired once, in this order, when the tutorial ends.
  static Event<> onUpdateAdsManager;
  static Event<> onUpdateRewardedButtonsManager;
  static Event<> onTriggerApplicationReviewManager;
  static void ResetStatics();

  // The step flags, in step order.
  bool joystickOnboardingDone = false;
  bool reachHelicoterDone = false;
  bool travelToSavanaDone = false;
  bool catchAnElephantDone = false;
  bool takeElephantDone = false;
  bool reachHelicopterSavanaDone = false;
  bool travelToZooDone = false;
  bool reachEnclosureDone = false;
  bool addElephantDone = false;
  bool clickFillFoodDone = false;
  bool fillFoodDone = false;
  bool closePanelEnclosureDone = false;
  bool reachBoatDone = false;
  bool addVisitorDone = false;
  bool closeBoatPanelDone = false;
  bool visitorHasDroppedMoneyDone = false;
  bool reachEnclosureMoneyTableDone = false;
  bool claimGoldDone = false;
  bool reachPlatformToBuyDone = false;
  bool travelToSavanahAgainDone = false;

  bool onboardingDone = false;
  SceneType activeSceneType = SceneType::ZOO;
  int messageIndex = 0;

  // Set in the scene.
  Ref<GameObject> joystickOnboarding;

  // Looked up on every scene set-up.
  Ref<GameObject> handTravelToSavane, handTravelToZoo, handAddElephant, handFillFood, handCloseEnclosurePanel,
      handAddVisitor, handCloseBoatPanel, handClaimGold, handElephant;
  Ref<GameObject> swipeOnboarding;
  Ref<GameObject> panelMessageOnboarding;
  Ref<Text> textMessageOnboarding;
  Ref<GameObject> helicopterCircle;
  Ref<GameObject> helicopterArrow;
  Ref<OnboardingArrowRotator> arrowRotator;
  Ref<GameObject> boatCircle;
  Ref<Platform> firstPlatformToBuy;
  Ref<GameObject> enclosWaypoint;
  Ref<MoneyTable> enclosMoneyTable;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Activations.
  void ActivateTravelToSavana();
  void ActivateCatchAnElephant();
  void ActivateTakeElephant(GameObject* elephantToTake);
  void ActivateReachHelicopterSavana();
  void ActivateTravelToZoo();
  void ActivateReachEnclosure();
  void ActivateAddElephant();
  void ActivateClickFillFood();
  void ActivateFillFood();
  void ActivateClosePanelEnclosure();
  void ActivateReachBoat();
  void ActivateAddVisitor();
  void ActivateCloseBoatPanel();
  void ActivateReachEnclosureMoneyTable();
  void ActivateReachPlatformToBuy();
  void ActivateTravelToSavanahAgain();

  // Completions.
  void CompleteJoystickOnboarding();
  void CompleteReachHelicopter();
  void CompleteTravelToSavana();
  void CompleteCatchAnElephant();
  void CompleteTakeElephant();
  void CompleteReachHelicopterSavana();
  void CompleteTravelToZoo();
  void CompleteReachEnclosure();
  void CompleteAddElephant();
  void CompleteClickFillFood();
  void CompleteFillFood();
  void CompleteClosePanelEnclosure();
  void CompleteReachBoat();
  void CompleteAddVisitor();
  void CompleteCloseBoatPanel();
  void CompleteReachEnclosureMoneyTable();
  void CompleteClaimGold();
  void CompleteReachPlatformToBuy();
  void CompleteTravelToSavanahAgain();

  // A hunt has started: the hand on the elephant has done its work.
  void TriggerElephantCatchHunting();
  // Hides the eight interface hands (not the one on the elephant).
  void HideAllHands();
  void InitNewScene(int sceneIndex);
  // The debug advance: one step per press (step 4 takes step 5 with it); never step 19.
  void NextStep();

  void InitMessageIndex();
  void SetOnboardingMessageText();
  void EndTutorial();

  // The first step (1 to 19) whose key is missing, in step order; 0 once all are stored.
  int FirstMissingStep() const;
  // Whether the scene set-up has found its objects since the last load.
  bool sceneInitialized() const { return sceneInitialized_; }

 private:
  Routine InitNewSceneRoutine(int sceneIndex);
  void ReloadFlags();
  static Transform* FindUiRoot();
  void LookUpSceneObjects();
  // Sets the flag, writes its key and saves; with a level the report and the analytics event
  // follow, in that order.
  void Store(bool& flag, const char* key);
  void Complete(bool& flag, const char* key, int step);
  void SetArrow(GameObject* destination);
  static void Show(const Ref<GameObject>& object, bool shown);
  void Unsubscribe();
  void RemoveSelf();

  RoutineId initRoutine_{};
  bool subscribed_ = false;
  bool sceneInitialized_ = false;
};

}  // namespace lumora
