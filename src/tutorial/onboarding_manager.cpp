/*
 * Leads a new player through a fixed chain of steps, each remembered as a stored flag. One manager
 * survives scene loads; after each load a routine waits for the scene, rereads the flags, finds
 * the scene's objects again and shows the hint that is due. Game code calls the Activate methods
 * to show arrows, hands and messages, and the Complete methods to store a step and clear its
 * hints. Their guards test earlier flags and the step's own, so early or repeated calls do
 * nothing. The last step ends in EndTutorial, which removes the manager.
 */
#include "tutorial/onboarding_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "core/game_manager.h"
#include "localization/i18n.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/shared_state.h"
#include "platform/outside/outside_services.h"
#include "platform/ui/text.h"
#include "player/ai_animal.h"
#include "player/animal_spawn_manager.h"
#include "player/player_manager.h"
#include "services/ga_events.h"
#include "services/notification_manager.h"
#include "travel/travel.h"
#include "ui/position_on_screen.h"
#include "ui/ui_manager.h"
#include "visitors/boat.h"
#include "world/platform.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"
#include "zoo/money_table.h"

namespace lumora {

Ref<OnboardingManager> OnboardingManager::instance;
Event<> OnboardingManager::onUpdateAdsManager;
Event<> OnboardingManager::onUpdateRewardedButtonsManager;
Event<> OnboardingManager::onTriggerApplicationReviewManager;
// The constant exists for its initialiser, which registers the reset before main starts.
[[maybe_unused]] const bool onboardingManagerResets = SharedState::Register(&OnboardingManager::ResetStatics);

// Listeners go as well as the instance, so none from before the reset is called afterwards.
void OnboardingManager::ResetStatics() {
  instance.Reset();
  onUpdateAdsManager.RemoveAll();
  onUpdateRewardedButtonsManager.RemoveAll();
  onTriggerApplicationReviewManager.RemoveAll();
}

// ---- the direction arrow -----------------------------------------------------------------------

void OnboardingArrowRotator::SetDestination(GameObject* target) {
  // Passing null is the way to clear the arrow; the object is switched at once instead of waiting
  // for the next LateUpdate.
  destination = target;
  if (arrow) arrow->SetActive(target != nullptr);
}

void OnboardingArrowRotator::LateUpdate() {
  // Also covers an arrow that the scene starts with switched on before any destination was set.
  if (!destination) {
    if (arrow && arrow->activeSelf()) arrow->SetActive(false);
    return;
  }
  if (arrow && !arrow->activeSelf()) arrow->SetActive(true);
  glm::vec3 at = transform().position();
  glm::vec3 to = destination->transform.position();
  // Taking the arrow's own height keeps it level, so it turns only about the vertical axis.
  to.y = at.y;
  glm::vec3 d = to - at;
  // The limit is a squared distance, so it means 0.0001 units; below that there is no usable
  // direction to look in.
  if (d.x * d.x + d.z * d.z < 1e-8f) return;  // standing on it: keep the last heading
  transform().LookAt(to);
}

// ---- the steps ---------------------------------------------------------------------------------

namespace {

using Flag = bool OnboardingManager::*;

// Ties a member flag to its settings key. The pointer to member lets one table serve loading,
// counting and the search for the next step.
struct StepFlag {
  Flag flag;
  const char* key;
  bool counts;  // towards the message index
};

// The twenty flags in step order; steps 6, 15, 16 and 19 do not move the message on.
const std::array<StepFlag, OnboardingManager::STEP_FLAG_COUNT>& StepFlags() {
  using M = OnboardingManager;
  // Row order is part of the logic: VISITOR_PAID_INDEX and StepOfFlagIndex depend on positions, so
  // a row added or moved means checking both.
  static const std::array<StepFlag, M::STEP_FLAG_COUNT> flags{{
      {&M::joystickOnboardingDone, M::JOYSTICK_ONBOARDING_PPREF, true},
      {&M::reachHelicoterDone, M::REACH_HELICOPTER_ONBOARDING_PPREF, true},
      {&M::travelToSavanaDone, M::TRAVEL_TO_SAVANA_ONBOARDING_PPREF, true},
      {&M::catchAnElephantDone, M::CATCH_AN_ELEPHANT_ONBOARDING_PPREF, true},
      {&M::takeElephantDone, M::TAKE_ELEPHANT_ONBOARDING_PPREF, true},
      {&M::reachHelicopterSavanaDone, M::REACH_HELICOPTER_SAVANA_ONBOARDING_PPREF, false},
      {&M::travelToZooDone, M::TRAVEL_TO_ZOO_ONBOARDING_PPREF, true},
      {&M::reachEnclosureDone, M::REACH_ENCLOSURE_ONBOARDING_PPREF, true},
      {&M::addElephantDone, M::ADD_ELEPHANT_ONBOARDING_PPREF, true},
      {&M::clickFillFoodDone, M::CLICK_FILL_FOOD_ONBOARDING_PPREF, true},
      {&M::fillFoodDone, M::FILL_FOOD_ONBOARDING_PPREF, true},
      {&M::closePanelEnclosureDone, M::CLOSE_PANEL_ENCLOSURE_ONBOARDING_PPREF, true},
      {&M::reachBoatDone, M::REACH_BOAT_ONBOARDING_PPREF, true},
      {&M::addVisitorDone, M::ADD_VISITOR_ONBOARDING_PPREF, true},
      {&M::closeBoatPanelDone, M::CLOSE_BOAT_PANEL_ONBOARDING_PPREF, false},
      {&M::visitorHasDroppedMoneyDone, M::VISITOR_DROPPED_MONEY_ONBOARDING_PPREF, true},
      {&M::reachEnclosureMoneyTableDone, M::REACH_ENCLOSURE_MONEY_TABLE_ONBOARDING_PPREF, false},
      {&M::claimGoldDone, M::CLAIM_GOLD_ONBOARDING_PPREF, true},
      {&M::reachPlatformToBuyDone, M::REACH_PLATFORM_TO_BUY_ONBOARDING_PPREF, true},
      {&M::travelToSavanahAgainDone, M::TRAVEL_TO_SAVANAH_AGAIN_ONBOARDING_PPREF, false},
  }};
  return flags;
}

// The step number of the flag at index i of the table: the visitor-paid moment has none.
constexpr int VISITOR_PAID_INDEX = 15;
// Rows before the visitor-paid one are one behind their step number, and rows after it match:
// index 14 is step 15, index 16 is step 16. Index 15 itself must not be passed.
int StepOfFlagIndex(int i) { return i < VISITOR_PAID_INDEX ? i + 1 : i; }

}  // namespace

const std::array<const char*, OnboardingManager::STEP_FLAG_COUNT>& OnboardingManager::StepKeys() {
  // Built from the flag table on first use, so the keys cannot drift from it in content or order.
  static const std::array<const char*, STEP_FLAG_COUNT> keys = [] {
    std::array<const char*, STEP_FLAG_COUNT> k{};
    for (size_t i = 0; i < k.size(); ++i) k[i] = StepFlags()[i].key;
    return k;
  }();
  return keys;
}

// Returns the number of the earliest step not done, or 0 when none is left. With the first seven
// flags set it returns 8. The visitor-paid row is skipped because it has no step number.
int OnboardingManager::FirstMissingStep() const {
  const auto& flags = StepFlags();
  for (size_t i = 0; i < flags.size(); ++i) {
    if (static_cast<int>(i) == VISITOR_PAID_INDEX) continue;
    if (!(this->*flags[i].flag)) return StepOfFlagIndex(static_cast<int>(i));
  }
  return 0;
}

// ---- life ----------------------------------------------------------------------------------------

void OnboardingManager::Awake() {
  // The key's presence alone marks the end; its value is not read.
  onboardingDone = Settings().HasKey(ONBOARDING_DONE_PPREF);
  if (onboardingDone) {
    if (Transform* root = FindUiRoot())
      if (Transform* message = root->Find(PANEL_MESSAGE_ONBOARDING)) message->gameObject()->SetActive(false);
    // Nothing below may run for a finished tutorial: this copy never becomes the instance and
    // never subscribes.
    RemoveSelf();
    return;
  }
  if (instance && instance.Get() != this) {
    // Each scene brings its own copy; the first one lives on. It takes over this scene's
    // joystick hint, which its own scene took with it.
    if (!instance->joystickOnboarding) instance->joystickOnboarding = joystickOnboarding;
    // The instance keeps pointing at the first copy, since OnDestroy resets it only for the copy
    // it names.
    RemoveSelf();
    return;
  }
  instance = this;
  // The clamp keeps the cast within the six scene types: -1 becomes 0.
  activeSceneType = static_cast<SceneType>(std::clamp(ActiveScene().buildIndex(), 0, 5));
  DontDestroyOnLoad(gameObject());
  Ref<OnboardingManager> self = this;
  // The handler holds a Ref and tests it before use, and it also tests subscribed_, which is how
  // Unsubscribe silences it.
  Engine::Current().scenes().sceneLoaded.Add(
      [self](Scene& scene) {
        if (self && self->subscribed_) self->InitNewScene(scene.buildIndex());
      },
      this);
  subscribed_ = true;
}

void OnboardingManager::Start() {
  // A copy that removed itself in Awake must not touch the hints or end the tutorial.
  if (instance.Get() != this) return;
  // Flags first, then objects: everything below decides by the former and acts on the latter.
  ReloadFlags();
  LookUpSceneObjects();
  // Killed between the last step's key and the end: the end is still due.
  if (travelToSavanahAgainDone) {
    // EndTutorial destroys this object, so Start must not go on to show hints.
    EndTutorial();
    return;
  }
  // With step 18 stored the manager stays: step 19 is due, and with it the end of the tutorial
  // on the next trip to the savanna (the scene set-up points the way there again).
  Show(joystickOnboarding, !joystickOnboardingDone);
  // Until step 2 is done the way to the helicopter is shown, even while the joystick hint is still
  // up.
  if (!reachHelicoterDone) {
    SetArrow(helicopterCircle.Get());
    Show(helicopterArrow, true);
  }
  Show(swipeOnboarding, false);
}

void OnboardingManager::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the surviving manager.
  if (instance.Get() == this) instance.Reset();
}

void OnboardingManager::RemoveSelf() {
  // Silenced first, so a scene load that comes before the object is gone starts no set-up.
  Unsubscribe();
  Destroy(gameObject());
}

// The listener stays registered on sceneLoaded; the cleared flag makes it do nothing.
void OnboardingManager::Unsubscribe() { subscribed_ = false; }

Transform* OnboardingManager::FindUiRoot() {
  UIManager* ui = FindObjectOfType<UIManager>(true);
  return ui ? &ui->transform() : nullptr;
}

void OnboardingManager::ReloadFlags() {
  StoredSettings& s = Settings();
  // A flag is true when its key exists, whatever the value, and what was in memory is overwritten.
  // Only steps that went through Store survive this.
  for (const StepFlag& f : StepFlags()) this->*f.flag = s.HasKey(f.key);
}

// ---- scene set-up --------------------------------------------------------------------------------

void OnboardingManager::InitNewScene(int sceneIndex) {
  // A disabled manager ignores the load altogether, so the scene gets no set-up later either.
  if (!isActiveAndEnabled()) return;
  DontDestroyOnLoad(gameObject());
  sceneInitialized_ = false;
  // A second load during the waits replaces the first set-up; otherwise both would go on, and the
  // older one could write its scene index last.
  if (initRoutine_) StopRoutine(initRoutine_);
  initRoutine_ = StartRoutine(InitNewSceneRoutine(sceneIndex));
}

Routine OnboardingManager::InitNewSceneRoutine(int sceneIndex) {
  // 2.-3. The scene's conductor, and its spawner where it has one, must be ready first.
  Ref<GameManager> game;
  // The lambda refers to a local of the coroutine, which lives in the coroutine's frame and so
  // outlasts the waits. The search repeats on each check until a manager turns up.
  auto gameReady = [&game] {
    if (!game) game = FindObjectOfType<GameManager>();
    return game && game->isReady;
  };
  co_await WaitUntil(gameReady);
  if (Ref<AnimalSpawnManager> spawner = FindObjectOfType<AnimalSpawnManager>()) {
    // A spawner that disappears ends the wait, so the set-up cannot hang on it.
    auto spawned = [spawner] { return !spawner || spawner->isReady; };
    co_await WaitUntil(spawned);
  }

  // 4.
  activeSceneType = static_cast<SceneType>(sceneIndex);
  // Scene type, flags and object references must all be fresh before the messages and activations
  // below, which read all three.
  ReloadFlags();
  LookUpSceneObjects();
  sceneInitialized_ = true;

  // 5.-6.
  InitMessageIndex();
  // Only the listed messages appear just because a scene opened; the others wait for their
  // activation or completion.
  if (std::find(TEXTS_TO_SHOW_ON_START.begin(), TEXTS_TO_SHOW_ON_START.end(), messageIndex) !=
      TEXTS_TO_SHOW_ON_START.end())
    SetOnboardingMessageText();
  // Both activations check their flags, so on most loads they change nothing.
  if (activeSceneType == SceneType::ZOO) ActivateReachEnclosure();
  if (activeSceneType == SceneType::SAVANA) ActivateCatchAnElephant();
  // Resumed after step 18: the way back to the savanna.
  ActivateTravelToSavanahAgain();
  // Resumed in the zoo between the helicopter and the flight home (a restart always opens the
  // zoo): the hunt is still due, so the arrow shows the way to the helicopter again.
  if (activeSceneType == SceneType::ZOO && reachHelicoterDone && !travelToZooDone) {
    // Comes after the activations because the rotator holds a single destination and the last call
    // wins.
    SetArrow(helicopterCircle.Get());
    // Once the first flight has been made, the arrow alone leads back.
    if (!travelToSavanaDone) SetOnboardingMessageText();
  }
}

// The manager outlives its scenes, so references into the old one have to be replaced here. It
// runs in Start for the first scene and in the set-up routine after each later load.
void OnboardingManager::LookUpSceneObjects() {
  if (Transform* root = FindUiRoot()) {
    if (Transform* panel = root->Find(PANEL_ONBOARDING)) {
      auto hand = [panel](const char* name) {
        Transform* t = panel->Find(name);
        // A missing child gives an empty Ref, which Show passes over.
        return Ref<GameObject>(t ? t->gameObject() : nullptr);
      };
      handTravelToSavane = hand(HAND_TRAVEL_TO_SAVANE);
      handTravelToZoo = hand(HAND_TRAVEL_TO_ZOO);
      handAddElephant = hand(HAND_ADD_ELEPHANT);
      handFillFood = hand(HAND_FILL_FOOD);
      handCloseEnclosurePanel = hand(HAND_CLOSE_ENCLOSURE_PANEL);
      handAddVisitor = hand(HAND_ADD_VISITOR);
      handCloseBoatPanel = hand(HAND_CLOSE_BOAT_PANEL);
      handClaimGold = hand(HAND_CLAIM_GOLD);
      handElephant = hand(HAND_ELEPHANT);
      swipeOnboarding = hand(SWIPE_ONBOARDING);
    }
    Transform* message = root->Find(PANEL_MESSAGE_ONBOARDING);
    panelMessageOnboarding = message ? message->gameObject() : nullptr;
    textMessageOnboarding = message ? message->gameObject()->GetComponentInChildren<Text>(true) : nullptr;
  }

  // Emptied before the search, so a scene without a helicopter leaves no old target behind.
  helicopterCircle = nullptr;
  helicopterArrow = nullptr;
  if (TravelAnimationManager* travel = FindObjectOfType<TravelAnimationManager>(true))
    if (Transform* circle = travel->transform().Find(PIPE_CIRCLE)) {
      helicopterCircle = circle->gameObject();
      // The arrow over the pad is taken to be the circle's first child, so the order of children
      // in the scene matters.
      if (circle->childCount() > 0) helicopterArrow = circle->GetChild(0)->gameObject();
    }

  arrowRotator = FindObjectOfType<OnboardingArrowRotator>(true);
  boatCircle = nullptr;
  if (Boat* boat = FindObjectOfType<Boat>(true))
    if (Transform* circle = boat->transform().Find(PIPE_CIRCLE)) boatCircle = circle->gameObject();
  WorldManager* world = FindObjectOfType<WorldManager>(true);
  firstPlatformToBuy = world ? world->GetFirstPlatformToBuy() : nullptr;

  // The waypoint hangs beside the enclosure's parent, not below the enclosure: the search climbs
  // two levels and looks among the grandparent's children. Any missing level leaves the waypoint
  // empty.
  if (Enclos* enclos = FindObjectOfType<Enclos>()) {
    Transform* parent = enclos->transform().parent();
    Transform* grandparent = parent ? parent->parent() : nullptr;
    Transform* waypoint = grandparent ? grandparent->Find(ENCLOSURE_WAYPOINT) : nullptr;
    enclosWaypoint = waypoint ? waypoint->gameObject() : nullptr;
    enclosMoneyTable = enclos->gameObject()->GetComponentInChildren<MoneyTable>(true);
  }
}

// ---- messages ------------------------------------------------------------------------------------

void OnboardingManager::InitMessageIndex() {
  // Counts the finished steps that have a message instead of looking for the first gap. With the
  // first seven flags set the result is 6, because step 6 does not count.
  int index = 0;
  for (const StepFlag& f : StepFlags())
    if (f.counts && this->*f.flag) ++index;
  messageIndex = index;
}

void OnboardingManager::SetOnboardingMessageText() {
  // The index is worked out again on each call, so callers must store a finished step before
  // asking for the text.
  InitMessageIndex();
  bool zooMessage = std::find(ZOO_SCENE_TEXTS_INDEXES.begin(), ZOO_SCENE_TEXTS_INDEXES.end(), messageIndex) !=
                    ZOO_SCENE_TEXTS_INDEXES.end();
  // Zoo messages appear only in the zoo and the others only outside it. On a mismatch the method
  // leaves the panel and its text as they were.
  if (zooMessage != (activeSceneType == SceneType::ZOO)) return;
  Show(panelMessageOnboarding, true);
  if (textMessageOnboarding)
    textMessageOnboarding->text = I18N::Get(fmt::format("{}{}", MESSAGE_KEY_PREFIX, messageIndex));
}

// ---- helpers ---------------------------------------------------------------------------------------

void OnboardingManager::Show(const Ref<GameObject>& object, bool shown) {
  // Hints missing from the current scene are normal, so an empty reference is accepted and callers
  // need no check.
  if (object) object->SetActive(shown);
}

void OnboardingManager::SetArrow(GameObject* destination) {
  if (arrowRotator) arrowRotator->SetDestination(destination);
}

// Takes the member by reference, so memory and settings change together. Saving at once keeps the
// step even if the game is killed right after.
void OnboardingManager::Store(bool& flag, const char* key) {
  flag = true;
  Settings().SetInt(key, 1);
  Settings().Save();
}

// Does not check whether the step is due or already done; the caller's guard has to, or the step
// would be reported twice. Step 3 is sent to analytics as "tutorial_3".
void OnboardingManager::Complete(bool& flag, const char* key, int step) {
  Store(flag, key);
  PublisherSdk().NotifyLevelCompleted(
      step, [] {}, nullptr);
  AnalyticsService().NewDesignEvent(GAEvents::TUTORIAL(step));
}

// ---- activations -----------------------------------------------------------------------------------

void OnboardingManager::ActivateTravelToSavana() {
  // The travel panel calls this at each showing in any scene, hence the test for the zoo besides
  // the flags.
  if (!reachHelicoterDone || travelToSavanaDone || activeSceneType != SceneType::ZOO) return;
  Show(handTravelToSavane, true);
}

void OnboardingManager::ActivateCatchAnElephant() {
  if (!travelToSavanaDone || catchAnElephantDone) return;
  // The elephant nearest the keeper: the first found, replaced only by a strictly nearer one.
  AIAnimal* nearest = nullptr;
  PlayerManager* keeper = FindObjectOfType<PlayerManager>();
  // Without a keeper, distances are measured from the world's origin, so an elephant is still
  // picked.
  glm::vec3 from = keeper ? keeper->transform().position() : glm::vec3(0.0f);
  float best = std::numeric_limits<float>::infinity();
  for (AIAnimal* animal : ActiveScene().FindObjectsOfType<AIAnimal>()) {
    if (animal->GetAnimalType() != ResourceType::ELEPHANT) continue;
    float d = glm::distance(from, animal->transform().position());
    if (!nearest || d < best) {
      nearest = animal;
      best = d;
    }
  }
  // With no elephant in the scene the target is null, which hides the arrow.
  GameObject* target = nearest ? nearest->gameObject() : nullptr;
  SetArrow(target);
  // The hand follows the same elephant on the screen that the arrow points to in the world.
  if (handElephant)
    if (auto* follow = handElephant->GetComponent<PositionOnScreen>()) follow->target = target;
  Show(handElephant, true);
  SetOnboardingMessageText();
}

// The caller chooses the elephant; null, as NextStep passes, hides the arrow and still updates the
// message.
void OnboardingManager::ActivateTakeElephant(GameObject* elephantToTake) {
  if (!catchAnElephantDone || takeElephantDone) return;
  SetArrow(elephantToTake);
  SetOnboardingMessageText();
}

void OnboardingManager::ActivateReachHelicopterSavana() {
  // Needs the elephant taken first, so the arrow does not lead back to the helicopter in the
  // middle of the hunt.
  if (!takeElephantDone || reachHelicopterSavanaDone) return;
  SetArrow(helicopterCircle.Get());
  SetOnboardingMessageText();
}

void OnboardingManager::ActivateTravelToZoo() {
  // The counterpart of ActivateTravelToSavana: the same panel asks in each scene, and only the
  // savanna shows this hand.
  if (!reachHelicopterSavanaDone || travelToZooDone || activeSceneType != SceneType::SAVANA) return;
  Show(handTravelToZoo, true);
}

void OnboardingManager::ActivateReachEnclosure() {
  // Called by the scene set-up in the zoo, so the arrow returns after a restart until the
  // enclosure is reached.
  if (!travelToZooDone || reachEnclosureDone) return;
  SetArrow(enclosWaypoint.Get());
  SetOnboardingMessageText();
}

void OnboardingManager::ActivateAddElephant() {
  if (!reachEnclosureDone || addElephantDone) return;
  Show(handAddElephant, true);
  SetOnboardingMessageText();
}

void OnboardingManager::ActivateClickFillFood() {
  if (!addElephantDone || clickFillFoodDone) return;
  Show(handFillFood, true);
  SetOnboardingMessageText();
}

void OnboardingManager::ActivateFillFood() {
  if (!clickFillFoodDone || fillFoodDone) return;
  Show(swipeOnboarding, true);
  SetOnboardingMessageText();
}

void OnboardingManager::ActivateClosePanelEnclosure() {
  // This and the next three activations set no message: the completion of the step before each has
  // already put up the text.
  if (!fillFoodDone || closePanelEnclosureDone) return;
  Show(handCloseEnclosurePanel, true);
}

void OnboardingManager::ActivateReachBoat() {
  if (!closePanelEnclosureDone || reachBoatDone) return;
  SetArrow(boatCircle.Get());
}

void OnboardingManager::ActivateAddVisitor() {
  if (!reachBoatDone || addVisitorDone) return;
  Show(handAddVisitor, true);
}

void OnboardingManager::ActivateCloseBoatPanel() {
  if (!addVisitorDone || closeBoatPanelDone) return;
  Show(handCloseBoatPanel, true);
}

// A visitor paid: the way to the money table. The moment is stored once; the arrow comes back
// with every payment until the table is reached (after a restart, too).
void OnboardingManager::ActivateReachEnclosureMoneyTable() {
  if (!closeBoatPanelDone || reachEnclosureMoneyTableDone) return;
  // Set before the flag is looked at, so a later payment brings the arrow back although the moment
  // is already stored.
  SetArrow(enclosMoneyTable ? enclosMoneyTable->gameObject() : nullptr);
  // Uses Store rather than Complete because this moment has no step number to report. It must
  // precede the message, whose index counts this flag.
  if (!visitorHasDroppedMoneyDone) Store(visitorHasDroppedMoneyDone, VISITOR_DROPPED_MONEY_ONBOARDING_PPREF);
  SetOnboardingMessageText();
}

void OnboardingManager::ActivateReachPlatformToBuy() {
  if (!claimGoldDone || reachPlatformToBuyDone) return;
  // When the world offers no platform to buy, the null target hides the arrow and the message
  // alone remains.
  SetArrow(firstPlatformToBuy ? firstPlatformToBuy->gameObject() : nullptr);
  SetOnboardingMessageText();
}

void OnboardingManager::ActivateTravelToSavanahAgain() {
  // Reached both from the completion of step 18 and from each scene set-up, so the hint survives a
  // restart.
  if (!reachPlatformToBuyDone || travelToSavanahAgainDone) return;
  SetArrow(helicopterCircle.Get());
  SetOnboardingMessageText();
}

// ---- completions -----------------------------------------------------------------------------------

void OnboardingManager::CompleteJoystickOnboarding() {
  // The first step has no predecessor, so only its own flag is tested.
  if (joystickOnboardingDone) return;
  Complete(joystickOnboardingDone, JOYSTICK_ONBOARDING_PPREF, 1);
  Show(joystickOnboarding, false);
  SetOnboardingMessageText();
}

void OnboardingManager::CompleteReachHelicopter() {
  // The travel panel calls this at each showing; the guard lets it take effect once, and only
  // after the joystick step.
  if (!joystickOnboardingDone || reachHelicoterDone) return;
  Complete(reachHelicoterDone, REACH_HELICOPTER_ONBOARDING_PPREF, 2);
  SetArrow(nullptr);
  Show(helicopterArrow, false);
  SetOnboardingMessageText();
}

void OnboardingManager::CompleteTravelToSavana() {
  if (!reachHelicoterDone || travelToSavanaDone) return;
  Complete(travelToSavanaDone, TRAVEL_TO_SAVANA_ONBOARDING_PPREF, 3);
  // No message is set, since the keeper is about to leave: the set-up of the savanna activates the
  // hunt and writes the text there.
  Show(handTravelToSavane, false);
}

void OnboardingManager::CompleteCatchAnElephant() {
  if (!travelToSavanaDone || catchAnElephantDone) return;
  Complete(catchAnElephantDone, CATCH_AN_ELEPHANT_ONBOARDING_PPREF, 4);
  SetArrow(nullptr);
  // The message stays until ActivateTakeElephant or the next completion writes a new one.
  Show(handElephant, false);
}

void OnboardingManager::CompleteTakeElephant() {
  if (!catchAnElephantDone || takeElephantDone) return;
  Complete(takeElephantDone, TAKE_ELEPHANT_ONBOARDING_PPREF, 5);
  SetOnboardingMessageText();
  SetArrow(nullptr);
}

void OnboardingManager::CompleteReachHelicopterSavana() {
  // Closes the step as the travel panel is filled; the panel then calls ActivateTravelToZoo, which
  // needs this flag.
  if (!takeElephantDone || reachHelicopterSavanaDone) return;
  Complete(reachHelicopterSavanaDone, REACH_HELICOPTER_SAVANA_ONBOARDING_PPREF, 6);
  SetArrow(nullptr);
}

void OnboardingManager::CompleteTravelToZoo() {
  // Only a flight that starts in the savanna counts, so a trip home from another biome leaves the
  // step open.
  if (!reachHelicopterSavanaDone || travelToZooDone || activeSceneType != SceneType::SAVANA) return;
  Complete(travelToZooDone, TRAVEL_TO_ZOO_ONBOARDING_PPREF, 7);
  Show(handTravelToZoo, false);
}

void OnboardingManager::CompleteReachEnclosure() {
  if (!travelToZooDone || reachEnclosureDone) return;
  Complete(reachEnclosureDone, REACH_ENCLOSURE_ONBOARDING_PPREF, 8);
  // The message is left alone here; ActivateAddElephant writes the next one together with its
  // hand.
  SetArrow(nullptr);
}

void OnboardingManager::CompleteAddElephant() {
  if (!reachEnclosureDone || addElephantDone) return;
  Complete(addElephantDone, ADD_ELEPHANT_ONBOARDING_PPREF, 9);
  Show(handAddElephant, false);
}

void OnboardingManager::CompleteClickFillFood() {
  if (!addElephantDone || clickFillFoodDone) return;
  Complete(clickFillFoodDone, CLICK_FILL_FOOD_ONBOARDING_PPREF, 10);
  Show(handFillFood, false);
}

void OnboardingManager::CompleteFillFood() {
  if (!clickFillFoodDone || fillFoodDone) return;
  Complete(fillFoodDone, FILL_FOOD_ONBOARDING_PPREF, 11);
  Show(swipeOnboarding, false);
  // The message changes here already, which is why ActivateClosePanelEnclosure only adds the hand.
  SetOnboardingMessageText();
}

void OnboardingManager::CompleteClosePanelEnclosure() {
  if (!fillFoodDone || closePanelEnclosureDone) return;
  Complete(closePanelEnclosureDone, CLOSE_PANEL_ENCLOSURE_ONBOARDING_PPREF, 12);
  Show(handCloseEnclosurePanel, false);
  SetOnboardingMessageText();
}

void OnboardingManager::CompleteReachBoat() {
  if (!closePanelEnclosureDone || reachBoatDone) return;
  Complete(reachBoatDone, REACH_BOAT_ONBOARDING_PPREF, 13);
  SetArrow(nullptr);
  SetOnboardingMessageText();
}

void OnboardingManager::CompleteAddVisitor() {
  if (!reachBoatDone || addVisitorDone) return;
  Complete(addVisitorDone, ADD_VISITOR_ONBOARDING_PPREF, 14);
  Show(handAddVisitor, false);
  SetOnboardingMessageText();
}

void OnboardingManager::CompleteCloseBoatPanel() {
  if (!addVisitorDone || closeBoatPanelDone) return;
  Complete(closeBoatPanelDone, CLOSE_BOAT_PANEL_ONBOARDING_PPREF, 15);
  Show(handCloseBoatPanel, false);
  // The guard above lets a run get here once, so the consent is requested once, after the boat
  // panel is closed.
  if (NotificationManager* notifications = FindObjectOfType<NotificationManager>())
    notifications->RequestNotificationsConsent();
}

void OnboardingManager::CompleteReachEnclosureMoneyTable() {
  if (!closeBoatPanelDone || reachEnclosureMoneyTableDone) return;
  // Gold on the table is a visitor's pay, even one paid while the boat panel was still open:
  // the moment counts here, or the messages from here on would lag one behind.
  if (!visitorHasDroppedMoneyDone) Store(visitorHasDroppedMoneyDone, VISITOR_DROPPED_MONEY_ONBOARDING_PPREF);
  // Stored after the visitor's flag, so a run cut off in between still has this step open and can
  // repeat it.
  Complete(reachEnclosureMoneyTableDone, REACH_ENCLOSURE_MONEY_TABLE_ONBOARDING_PPREF, 16);
  SetArrow(nullptr);
}

void OnboardingManager::CompleteClaimGold() {
  if (!reachEnclosureMoneyTableDone || claimGoldDone) return;
  Complete(claimGoldDone, CLAIM_GOLD_ONBOARDING_PPREF, 17);
  Show(handClaimGold, false);
}

void OnboardingManager::CompleteReachPlatformToBuy() {
  if (!claimGoldDone || reachPlatformToBuyDone) return;
  Complete(reachPlatformToBuyDone, REACH_PLATFORM_TO_BUY_ONBOARDING_PPREF, 18);
  SetArrow(nullptr);
  // Called directly because the next hint is due in this same scene; otherwise it would appear
  // only after another load.
  ActivateTravelToSavanahAgain();
}

void OnboardingManager::CompleteTravelToSavanahAgain() {
  if (!reachPlatformToBuyDone || travelToSavanahAgainDone) return;
  SetArrow(nullptr);
  // Stored without a report, because EndTutorial sends the final one. If the game stops between
  // the two calls, Start finds this flag and finishes.
  Store(travelToSavanahAgainDone, TRAVEL_TO_SAVANAH_AGAIN_ONBOARDING_PPREF);
  EndTutorial();
}

// ---- hands, the debug advance, the end -------------------------------------------------------------

void OnboardingManager::TriggerElephantCatchHunting() { Show(handElephant, false); }

void OnboardingManager::HideAllHands() {
  // The elephant's hand and the swipe hint are not in this list and keep their state.
  for (Ref<GameObject>* hand : {&handTravelToSavane, &handTravelToZoo, &handAddElephant, &handFillFood,
                                &handCloseEnclosurePanel, &handAddVisitor, &handCloseBoatPanel, &handClaimGold})
    Show(*hand, false);
}

void OnboardingManager::NextStep() {
  // The activations run before any completion, so they show hints for the state at the time of the
  // call.
  ActivateReachEnclosureMoneyTable();
  ActivateCloseBoatPanel();
  ActivateAddVisitor();
  ActivateReachBoat();
  ActivateClosePanelEnclosure();
  ActivateFillFood();
  ActivateClickFillFood();
  ActivateCatchAnElephant();
  ActivateReachEnclosure();
  ActivateTravelToZoo();
  ActivateReachHelicopterSavana();
  ActivateCatchAnElephant();
  ActivateTravelToSavana();
  ActivateReachPlatformToBuy();
  ActivateTakeElephant(nullptr);

  // Later steps come first so that a completion does not unlock the next one within the same call:
  // with only step 1 done, step 3 is refused before step 2 completes. Step 5 stands last, so a
  // call that completes step 4 completes step 5 as well. Step 19 is not called, so this method
  // does not end the tutorial.
  CompleteReachPlatformToBuy();
  CompleteClaimGold();
  CompleteReachEnclosureMoneyTable();
  CompleteCloseBoatPanel();
  CompleteAddVisitor();
  CompleteReachBoat();
  CompleteClosePanelEnclosure();
  CompleteFillFood();
  CompleteClickFillFood();
  CompleteAddElephant();
  CompleteReachEnclosure();
  CompleteTravelToZoo();
  CompleteReachHelicopterSavana();
  CompleteCatchAnElephant();
  CompleteTravelToSavana();
  CompleteReachHelicopter();
  CompleteJoystickOnboarding();
  CompleteTakeElephant();
}

void OnboardingManager::EndTutorial() {
  // Saved before anything else, so an interruption further down cannot bring the tutorial back;
  // Awake tests this key.
  Settings().SetInt(ONBOARDING_DONE_PPREF, 1);
  Settings().Save();
  onboardingDone = true;
  // Stops a scene set-up that is still waiting, which would otherwise show hints again.
  StopAllRoutines();
  Show(panelMessageOnboarding, false);
  // The listeners run while the instance is still set and onboardingDone is already true.
  onUpdateAdsManager.Fire();
  onUpdateRewardedButtonsManager.Fire();
  onTriggerApplicationReviewManager.Fire();
  Unsubscribe();
  PublisherSdk().NotifyLevelCompleted(
      NUMBER_OF_ONBOARDING_STEPS, [] {}, nullptr);
  AnalyticsService().NewDesignEvent(GAEvents::TUTORIAL(NUMBER_OF_ONBOARDING_STEPS));
  // Cleared by hand so that code asking for the instance from here on finds none, without relying
  // on when OnDestroy runs.
  instance.Reset();
  Destroy(gameObject());
}

}  // namespace lumora
