// The tutorial's step machine: the chain of nineteen steps with their keys, saves, level reports
// and analytics events, the messages each scene may show, the hints (the hands, the arrow on the
// ground), the money table's double step, the trips that count, a restart midway, the
// end, the debug advance, and the manager's life across scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/travel_fixture.h"
#include "core/game_manager.h"
#include "core/inventory_manager.h"
#include "localization/i18n.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/outside/outside_services.h"
#include "platform/ui/text.h"
#include "player/ai_animal.h"
#include "player/animal_spawn_manager.h"
#include "player/player_manager.h"
#include "services/notification_manager.h"
#include "support/headless_fixture.h"
#include "support/stand_in_keeper.h"
#include "travel/travel.h"
#include "tutorial/onboarding_manager.h"
#include "ui/position_on_screen.h"
#include "ui/ui_manager.h"
#include "world/platform.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"
#include "zoo/money_table.h"

namespace lumora {
namespace {

using M = OnboardingManager;
using Lines = std::vector<std::string>;

// The key of step 1..19; the visitor-paid moment sits between 15 and 16.
const char* KeyOfStep(int step) { return M::StepKeys()[static_cast<size_t>(step <= 15 ? step - 1 : step)]; }
// StepKeys() holds this key at index 15, between the keys of steps 15 and 16. KeyOfStep therefore
// jumps over it: step 15 reads index 14, step 16 reads index 16 and step 19 reads index 19. Tests
// that care about the paid moment name this constant instead of a step number.
const char* VISITOR_PAID_KEY = M::VISITOR_DROPPED_MONEY_ONBOARDING_PPREF;

// Looks the text up in the current language, so Message(3) is the entry "TextOnboarding3". The
// fixtures force English before any scene is built, and expected and shown text then come from the
// same table. The tests use indices 0 to 16.
std::string Message(int index) { return I18N::Get("TextOnboarding" + std::to_string(index)); }

// One list, in the order they happen, of the tutorial's saved keys, the level reports and the
// analytics events, so a test can read the order of what a step does.
class TimelineAnalytics : public Analytics {
 public:
  // Keeps two references and owns neither: the real service behind it and the fixture's timeline.
  // Both must outlive this object.
  TimelineAnalytics(Analytics& inner, Lines& line) : inner_(inner), line_(line) {}
  void NewDesignEvent(std::string_view name) override {
    // The line is written before the call is passed on, so the timeline keeps the order in which
    // the tutorial made its calls. The overload with a value records the name alone; the value
    // reaches the inner service but can't be checked through the timeline.
    line_.push_back("event " + std::string(name));
    inner_.NewDesignEvent(name);
  }
  void NewDesignEvent(std::string_view name, double value) override {
    line_.push_back("event " + std::string(name));
    inner_.NewDesignEvent(name, value);
  }

 private:
  Analytics& inner_;
  Lines& line_;
};

// Stands in front of the headless publisher in the same way and shares the same list, which is
// what lets a test compare the order of a level report with that of a save or an event. Only level
// completions leave a line; the other calls pass straight through.
class TimelinePublisher : public OrvaneKit {
 public:
  TimelinePublisher(OrvaneKit& inner, Lines& line) : inner_(inner), line_(line) {}
  void Init(const void* settings) override { inner_.Init(settings); }
  void NotifyLevelCompleted(int64_t level, std::function<void()> callback, const char* text) override {
    // Recorded before forwarding: should the inner publisher run the callback at once, whatever
    // that callback writes to the timeline comes after its level line.
    line_.push_back("level " + std::to_string(level));
    inner_.NotifyLevelCompleted(level, std::move(callback), text);
  }
  std::string GetConfigValue(std::string_view key, std::string_view defaultValue) override {
    return inner_.GetConfigValue(key, defaultValue);
  }
  void OpenPrivacy(std::function<void()> callback) override { inner_.OpenPrivacy(std::move(callback)); }
  void Tick(double unscaledDeltaSeconds) override { inner_.Tick(unscaledDeltaSeconds); }
  bool ready() const override { return inner_.ready(); }

 private:
  OrvaneKit& inner_;
  Lines& line_;
};

// The filter for the commit observer. StepKeys() includes the visitor-paid key, so that save
// counts as a tutorial key too, while the enclosure's gold, food and animal counts don't and stay
// out of the timeline. One operand is a std::string, so the comparison is by content and not by
// pointer.
bool IsTutorialKey(const std::string& key) {
  const auto& keys = M::StepKeys();
  return key == M::ONBOARDING_DONE_PPREF || std::find(keys.begin(), keys.end(), key) != keys.end();
}

// One wild animal to place in a hunting scene. Its object is named after the species, which is how
// tests find "LION" or "ELEPHANT", and the order in the list is the order of building, which the
// nearest-elephant test uses as an index.
struct Animal {
  ResourceType species;
  glm::vec3 at;
};

// Small zoo, savanna and forest scenes holding what the tutorial looks up: a conductor, the HUD's
// root with the tutorial's hands and message bubble, the keeper with the arrow on the ground at
// his feet, the helicopter's ring, the notifications; the zoo adds one elephant enclosure on its
// pad (waypoint, money table), the hunting scenes a spawner and their wild animals. Each scene
// brings its own manager, as the game's scenes do.
class OnboardingTest : public HeadlessFixture {
 protected:
  // Distances in the hunt tests are measured from here. An animal at {12, 1, 0} is 12 away and one
  // at {0, 1, 5} is 5 away, both at the keeper's own height.
  static constexpr glm::vec3 KEEPER_AT{0.0f, 1.0f, 0.0f};
  static constexpr glm::vec3 HELICOPTER_AT{-10.0f, 1.0f, 0.0f};
  static constexpr glm::vec3 PAD_AT{3.0f, 0.0f, 4.0f};

  // Swaps the two recording wrappers into the services' view, then listens to commits. The scene
  // builders registered at the end capture this and run at load time, so a knob such as animals or
  // gameReadyOnBuild takes effect when it is set before the load, not before construction.
  OnboardingTest() {
    I18N::SetLanguageOverride("en");
    services().view().analytics = &analytics_;
    services().view().publisher = &publisher_;
    // The observer hears of entries when they are committed, not when SetInt is called. A "save"
    // line therefore proves that the key was really written out at that point in the order. The
    // second argument of the observer is ignored.
    settings().SetCommitObserver([this](const std::vector<StoredSettings::Entry>& written, const auto&) {
      for (const StoredSettings::Entry& e : written)
        if (IsTutorialKey(e.key)) timeline.push_back("save " + e.key);
    });
    for (SceneType type : {SceneType::ZOO, SceneType::SAVANA, SceneType::FOREST})
      engine().scenes().Register(static_cast<int>(type), NameOf(type).data(),
                                 [this, type](Scene& s) { BuildScene(s, type); });
  }
  // The observer's lambda and both wrappers refer to members of this fixture. They have to be
  // unhooked here, while those members still exist, because the base class and its services are
  // torn down after them.
  ~OnboardingTest() override {
    settings().SetCommitObserver(nullptr);
    services().view().analytics = &services().analytics();
    services().view().publisher = &services().publisher();
  }

  // Stores steps 1..step (with the visitor-paid moment once step 16 is reached), as a save
  // would hold them before the game starts.
  void StoreThrough(int step) {
    // StoreThrough(14) writes fourteen keys and no paid moment; StoreThrough(18) writes eighteen
    // plus the paid moment, leaving just step 19 due. Nothing is committed here: Start does that
    // before it loads.
    for (int s = 1; s <= step; ++s) settings().SetInt(KeyOfStep(s), 1);
    if (step >= 16) settings().SetInt(VISITOR_PAID_KEY, 1);
  }

  // The first scene of the run, set up and through its first frame; what was stored before is
  // saved first, so the timeline holds only what the scene does.
  void Start(SceneType type) {
    // Commits the keys the test prepared, so that the first save made by the tutorial itself
    // doesn't carry them along and show up as extra "save" lines.
    settings().Save();
    engine().LoadSceneNow(static_cast<int>(type));
    Step();
    // Lines from the load and the first frame are dropped as well, so a test begins with an empty
    // timeline. A test that wants to see what the start itself reports calls LoadSceneNow and Step
    // directly.
    timeline.clear();
  }
  // A new run for a table's next case: the manager the last case left is gone, the save is
  // empty again.
  void Restart() {
    // The manager survives scene loads, so loading a new scene wouldn't get rid of it, and its
    // step flags would leak into the next case. Destruction takes effect with the frame, hence the
    // Step before the keys are cleared.
    if (M::instance) Destroy(M::instance->gameObject());
    Step();
    // Removes the tutorial's own keys and nothing else. Entries of the enclosure stay, and
    // BuildPen sets the animal count and the food again at the next zoo build. The deletions are
    // committed by the Save in the following Start.
    for (const char* key : M::StepKeys()) settings().DeleteKey(key);
    settings().DeleteKey(M::ONBOARDING_DONE_PPREF);
  }
  // A later scene, through the game's scene change.
  void Load(SceneType type) {
    // Asks for the scene as the game does and lets frames carry it out, where Start forces the
    // load at once. The timeline isn't cleared here, and an existing manager is kept, so this is
    // the way to test what crosses from one scene to the next.
    engine().scenes().LoadScene(static_cast<int>(type));
    Step(2);
  }

  // Null once the tutorial has ended or when it was already done at the start, so tests assert it
  // before they use it.
  M* manager() { return M::instance.Get(); }
  bool Stored(const char* key) { return settings().HasKey(key); }
  // Looks at the object's own active flag and not at its parents. An object that doesn't exist
  // counts as hidden, so a misspelt name would satisfy an EXPECT_FALSE.
  bool Shown(const char* name) {
    GameObject* o = Ui(name);
    return o && o->activeSelf();
  }
  // Searches below the HUD's root, hidden objects included, because the hands and the bubble begin
  // inactive. Returns null when the scene has no UIManager.
  GameObject* Ui(const char* name) {
    UIManager* ui = FindObjectOfType<UIManager>(true);
    return ui ? FindBelow(ui->gameObject(), name) : nullptr;
  }
  bool MessageShown() { return Shown(M::PANEL_MESSAGE_ONBOARDING); }
  // Reads the label even while the bubble is hidden, so equal text doesn't prove that the player
  // sees it. Pair it with MessageShown() where visibility matters.
  std::string ShownText() {
    GameObject* panel = Ui(M::PANEL_MESSAGE_ONBOARDING);
    Text* text = panel ? panel->GetComponentInChildren<Text>(true) : nullptr;
    return text ? text->text : "";
  }
  // Null both when no destination is set and when the destination has been destroyed, since it is
  // held through a Ref.
  GameObject* ArrowTarget() {
    auto* rotator = FindObjectOfType<OnboardingArrowRotator>(true);
    return rotator ? rotator->destination.Get() : nullptr;
  }
  // Kept apart from ArrowTarget because the two can differ: a destination could be set while the
  // arrow object stays inactive, and the tests want both to agree.
  bool ArrowShown() {
    auto* rotator = FindObjectOfType<OnboardingArrowRotator>(true);
    return rotator && rotator->arrow && rotator->arrow->activeSelf();
  }
  GameObject* Found(const char* name) { return ActiveScene().Find(name); }
  Lines Reported() {
    // Keeps lines that begin with "level " or "event tutorial_", in their order. Saves and
    // unrelated analytics events are left out, which suits cases where the keys are committed
    // together with other values, or where a trip sends events of its own.
    Lines l;
    for (const std::string& e : timeline)
      if (e.rfind("level ", 0) == 0 || e.rfind("event tutorial_", 0) == 0) l.push_back(e);
    return l;
  }
  // What a finished step leaves in the timeline: its key saved, the level, the event.
  static Lines StepLine(int step) {
    // The order is part of the expectation: the key is saved before anything is reported. For step
    // 4 this gives the save of the fourth key, then "level 4", then "event tutorial_4".
    return {std::string("save ") + KeyOfStep(step), "level " + std::to_string(step),
            "event tutorial_" + std::to_string(step)};
  }

  // The scene's first enclosure, its table, and the pay of one visitor into its pile.
  Enclos* Pen() { return FindObjectOfType<Enclos>(true); }
  // Goes through the enclosure and doesn't call the tutorial, so the test covers the link between
  // the two. It needs the elephant and the food that BuildPen stores.
  void VisitorPays() { Pen()->GenerateGold(); }
  // The money table claims the pile bill by bill through the enclosure.
  void TableCollects() { Pen()->ClaimGoldAmmount(Pen()->GetCurrentGold()); }

  // Knobs for the next scene's build.
  bool gameReadyOnBuild = true;
  // Read once, when a scene is built. Changing it later has no effect on a scene that already
  // stands; tests then set isReady on the spawner itself.
  bool spawnerReadyOnBuild = true;
  bool messageShownOnBuild = false;
  // Used by the savanna and the forest alone; the zoo ignores it. The list stays in place between
  // loads, so a test that starts in the zoo can fill it first and find the animals after the trip.
  std::vector<Animal> animals;
  // Must be declared before analytics_ and publisher_, which are initialised with a reference to
  // it.
  Lines timeline;

 private:
  // Builds everything the set-up of the tutorial looks for. The zoo branch returns early, so a zoo
  // has a pen but no spawner, and the hunting scenes have a spawner but no pen.
  void BuildScene(Scene& s, SceneType type) {
    auto* game = s.Create("GameManager")->AddComponent<GameManager>();
    game->isReady = gameReadyOnBuild;
    game->SetEnabled(false);  // ready when told, without bringing up a whole game
    s.Create("NotificationManager")->AddComponent<NotificationManager>();
    s.Create("InventoryManager")->AddComponent<InventoryManager>();
    BuildHud(s);

    PlayerManager* keeper = test::AddStandInKeeper(s, KEEPER_AT);
    GameObject* arrowRoot = s.Create("OnboardingArrow", keeper->gameObject());
    auto* rotator = arrowRoot->AddComponent<OnboardingArrowRotator>();
    GameObject* arrow = s.Create("Arrow", arrowRoot);
    // Starts hidden, so an arrow seen later was switched on by the tutorial and isn't left over
    // from the build.
    arrow->SetActive(false);
    rotator->arrow = arrow;

    // Created in each scene, also when a manager has already come along from the one before. The
    // test of scene loads relies on this: two would exist if the newcomer didn't remove itself.
    s.Create("OnboardingManager")->AddComponent<M>();

    GameObject* helicopter = s.Create("Helicopter");
    helicopter->transform.localPosition = HELICOPTER_AT;
    helicopter->AddComponent<TravelAnimationManager>();
    // The ring, not the helicopter's root, is what the arrow points at when the way leads to the
    // helicopter. Tests find it by this same name.
    GameObject* ring = s.Create(M::PIPE_CIRCLE, helicopter);
    s.Create("HelicopterArrow", ring)->SetActive(false);

    if (type == SceneType::ZOO) {
      BuildPen(s);
      return;
    }
    auto* spawner = s.Create("AnimalSpawnManager")->AddComponent<AnimalSpawnManager>();
    spawner->SetEnabled(false);  // its readiness is the test's
    // With the component disabled, this flag changes when a test changes it. The set-up of a
    // hunting scene waits for it, because before that there may be no elephant to point at.
    spawner->isReady = spawnerReadyOnBuild;
    for (const Animal& a : animals) {
      GameObject* o = s.Create(std::string(NameOf(a.species)));
      o->transform.localPosition = a.at;
      auto* animal = o->AddComponent<AIAnimal>();
      animal->animalType = a.species;
      animal->SetEnabled(false);  // standing still where it was put
    }
  }

  // The tutorial's interface objects under the HUD's root, hidden as the HUD starts them.
  void BuildHud(Scene& s) {
    GameObject* root = s.Create("UIManager");
    root->AddComponent<UIManager>();
    GameObject* panel = s.Create(M::PANEL_ONBOARDING, root);
    // Ten hints, the same ten that the first-play test checks one by one. A new hint has to be
    // added in both lists, or the test won't see it left on by mistake.
    for (const char* hand : {M::HAND_TRAVEL_TO_SAVANE, M::HAND_TRAVEL_TO_ZOO, M::HAND_ADD_ELEPHANT, M::HAND_FILL_FOOD,
                             M::HAND_CLOSE_ENCLOSURE_PANEL, M::HAND_ADD_VISITOR, M::HAND_CLOSE_BOAT_PANEL,
                             M::HAND_CLAIM_GOLD, M::HAND_ELEPHANT, M::SWIPE_ONBOARDING}) {
      GameObject* o = s.Create(hand, panel);
      // Compares pointers, not text. That is enough here because the list holds this very
      // constant. The elephant's hand is the one that follows an object in the world, so it alone
      // gets the component with a target.
      if (hand == M::HAND_ELEPHANT) o->AddComponent<PositionOnScreen>();
      o->SetActive(false);
    }
    GameObject* message = s.Create(M::PANEL_MESSAGE_ONBOARDING, root);
    s.Create("TextMessageOnboarding", message)->AddComponent<Text>();
    // Hidden unless a test asks otherwise. Starting with it shown lets the finished-tutorial test
    // prove that the bubble gets hidden, and wasn't simply off from the beginning.
    message->SetActive(messageShownOnBuild);
  }

  // The elephants' pad as the zoo lays it out: the pad holds the waypoint, its floor the
  // enclosure, and the enclosure its money table. One elephant in it, with food, so visitors pay.
  void BuildPen(Scene& s) {
    // The nesting matters: the waypoint hangs on the pad while the enclosure sits two levels down,
    // under the floor. From the enclosure the way to the waypoint goes up to the pad and down
    // again. In world space the waypoint is at {3, 1, 10} and the table at {5, 0, 9}.
    GameObject* pad = s.Create("ElephantPad");
    pad->transform.localPosition = PAD_AT;
    GameObject* floor = s.Create("Floor", pad);
    GameObject* pen = s.Create("Pen", floor);
    GameObject* waypoint = s.Create(M::ENCLOSURE_WAYPOINT, pad);
    waypoint->transform.localPosition = {0.0f, 1.0f, 6.0f};
    GameObject* table = s.Create("MoneyTable", pen);
    table->transform.localPosition = {2.0f, 0.0f, 5.0f};
    table->AddComponent<MoneyTable>();
    auto* enclos = pen->AddComponent<Enclos>();
    // The keys begin with the enclosure's own id, so they can be written once the component exists
    // and not earlier. Without an animal and food the visitor's pay that several tests depend on
    // would not come.
    settings().SetInt(enclos->GetUniqueId() + Enclos::NUMBER_OF_ANIMALS_PPREF, 1);
    settings().SetInt(enclos->GetUniqueId() + Enclos::CURRENT_FOOD_PPREF, 100);
  }

  // Wraps the headless service that was there before, so its own record of events stays complete.
  // The destructor puts that service back.
  TimelineAnalytics analytics_{services().analytics(), timeline};
  TimelinePublisher publisher_{services().publisher(), timeline};
};

// ---- the chain ---------------------------------------------------------------------------------

class OnboardingChainTest : public OnboardingTest {
 public:
  using OnboardingTest::TableCollects;
  using OnboardingTest::VisitorPays;
  // Public, as are the two names above, because the moments' lambdas get the fixture as an
  // OnboardingChainTest&. Protected members can't be reached through a reference to the base from
  // inside the generated test class.
  GameObject* FirstElephant() { return Found("ELEPHANT"); }
};

// Each moment of a first play, as the game calls the tutorial there, in the order it does, and
// what the player sees after it: the message, the hints shown, where the arrow points.
struct Moment {
  // Used as the trace label, so a failure inside the loop tells which moment it belongs to.
  const char* label;
  std::vector<int> steps;  // completed by the moment, in order; none for the visitor-paid moment
  std::function<void(OnboardingChainTest&, M&)> act;
  // Compared with messageIndex, the count of finished moments that have a message of their own. It
  // can run ahead of the text in the bubble, which is why the shown message is a separate field.
  int message;                     // the message index after it (for a trip: once it has landed)
  int shown;                       // the message the bubble shows after it
  std::vector<const char*> hands;  // the hints shown after it
  const char* arrow = nullptr;     // the object the arrow points at, none when null
  // Also the switch between the two kinds of moment. At -1 the test stays in its scene; at 0 or
  // more it loads the scene named by "to" and checks the landing fields, which are otherwise not
  // read.
  int landed = -1;                 // for a trip: the message the set-up where it lands shows
  SceneType to = SceneType::ZOO;
  std::vector<const char*> handsLanded{};
  const char* arrowLanded = nullptr;
};

// Walks one table from the first touch to the last step before the end, without a restart, so each
// row depends on the state left by the rows above it. Besides the due completion, many rows make
// calls meant for other steps, as the game does, and the exact timeline shows that those extra
// calls did nothing.
TEST_F(OnboardingChainTest, AFirstPlayCompletesEachStepInOrderWithItsKeySaveReportEventMessageAndHints) {
  // Filled before the zoo starts although the zoo has no wild animals: the savanna reached at step
  // 3 is built from it.
  animals = {{ResourceType::ELEPHANT, {6.0f, 1.0f, 0.0f}}};
  Start(SceneType::ZOO);
  ASSERT_TRUE(manager());
  EXPECT_EQ(manager()->messageIndex, 0);
  EXPECT_EQ(ShownText(), Message(0)) << "a new zoo greets the player";
  EXPECT_EQ(ShownText().rfind("Hello, keeper", 0), 0u) << "in English";
  EXPECT_EQ(ArrowTarget(), Found(M::PIPE_CIRCLE)) << "the way to the helicopter";

  using T = OnboardingChainTest;
  // The travel panel makes the same four calls in both scenes, and the chain picks the one that is
  // due. With step 1 done they complete step 2 and show the hand for the savanna; with step 5 done
  // they complete step 6 and show the hand for the zoo.
  auto travelPanelShown = [](T&, M& m) {
    m.CompleteReachHelicopter();
    m.ActivateTravelToSavana();
    m.CompleteReachHelicopterSavana();
    m.ActivateTravelToZoo();
  };
  // Message numbers fall behind step numbers, because steps 6, 15 and 16 bring no message while
  // the paid moment does. Step 5 gives 5, step 6 stays at 5 and step 7 gives 6; step 14 gives 13,
  // step 15 stays at 13, the payment gives 14, the table 15 and the bought pad 16.
  const std::vector<Moment> moments{
      {.label = "touch-down",
       .steps = {1},
       .act = [](T&, M& m) { m.CompleteJoystickOnboarding(); },
       .message = 1,
       .shown = 1,
       .hands = {},
       .arrow = M::PIPE_CIRCLE},
      {.label = "the zoo's travel panel",
       .steps = {2},
       .act = travelPanelShown,
       .message = 2,
       .shown = 2,
       .hands = {M::HAND_TRAVEL_TO_SAVANE}},
      {.label = "the trip to the savanna",
       .steps = {3},
       .act =
           [](T&, M& m) {
             m.CompleteTravelToSavana();
             // The call for step 19, made on the same trip. Step 18 isn't done yet, so it must
             // leave no key and no report, which the exact timeline of this row confirms.
             m.CompleteTravelToSavanahAgain();
           },
       .message = 3,
       .shown = 2,
       .hands = {},
       .landed = 3,
       .to = SceneType::SAVANA,
       .handsLanded = {M::HAND_ELEPHANT},
       .arrowLanded = "ELEPHANT"},
      {.label = "an elephant darted",
       .steps = {4},
       .act =
           [](T& t, M& m) {
             m.CompleteCatchAnElephant();
             // Passes the darted animal itself, so the arrow goes to that one and doesn't search
             // for the nearest again.
             m.ActivateTakeElephant(t.FirstElephant());
           },
       .message = 4,
       .shown = 4,
       .hands = {},
       .arrow = "ELEPHANT"},
      {.label = "the elephant collected",
       .steps = {5},
       .act =
           [](T&, M& m) {
             m.CompleteTakeElephant();
             m.ActivateReachHelicopterSavana();
           },
       .message = 5,
       .shown = 5,
       .hands = {},
       .arrow = M::PIPE_CIRCLE},
      {.label = "the savanna's travel panel",
       .steps = {6},
       .act = travelPanelShown,
       .message = 5,
       .shown = 5,
       .hands = {M::HAND_TRAVEL_TO_ZOO}},
      {.label = "the trip home",
       .steps = {7},
       .act = [](T&, M& m) { m.CompleteTravelToZoo(); },
       .message = 6,
       .shown = 5,
       .hands = {},
       .landed = 6,
       .to = SceneType::ZOO,
       .handsLanded = {},
       .arrowLanded = M::ENCLOSURE_WAYPOINT},
      {.label = "into the enclosure",
       .steps = {8},
       .act =
           [](T&, M& m) {
             m.CompleteReachEnclosure();
             // Three activations follow each other when the panel opens, but only the add-elephant
             // hand may appear, since step 9 is the one due. The food and close hands have to wait
             // for steps 10 and 12.
             m.ActivateAddElephant();
             m.ActivateClickFillFood();
             m.ActivateClosePanelEnclosure();
           },
       .message = 7,
       .shown = 7,
       .hands = {M::HAND_ADD_ELEPHANT}},
      {.label = "the elephant added",
       .steps = {9},
       .act =
           [](T&, M& m) {
             m.CompleteAddElephant();
             m.ActivateClickFillFood();
           },
       .message = 8,
       .shown = 8,
       .hands = {M::HAND_FILL_FOOD}},
      {.label = "fill food pressed, the feeder's camera arrives",
       .steps = {10},
       .act =
           [](T&, M& m) {
             m.CompleteClickFillFood();
             m.ActivateFillFood();
           },
       .message = 9,
       .shown = 9,
       .hands = {M::SWIPE_ONBOARDING}},
      {.label = "the feeding game over",
       .steps = {11},
       .act =
           [](T&, M& m) {
             m.CompleteFillFood();
             m.ActivateClosePanelEnclosure();
           },
       .message = 10,
       .shown = 10,
       .hands = {M::HAND_CLOSE_ENCLOSURE_PANEL}},
      {.label = "the enclosure panel closed",
       .steps = {12},
       .act =
           [](T&, M& m) {
             m.CompleteClosePanelEnclosure();
             m.ActivateReachBoat();
             m.ActivateReachPlatformToBuy();
             // The closing panel clears the hints last. This row expects no hand and no arrow,
             // even after the two activations just before it.
             m.HideAllHands();
           },
       .message = 11,
       .shown = 11,
       .hands = {}},
      {.label = "the boat reached",
       .steps = {13},
       .act =
           [](T&, M& m) {
             m.CompleteReachBoat();
             m.ActivateAddVisitor();
           },
       .message = 12,
       .shown = 12,
       .hands = {M::HAND_ADD_VISITOR}},
      {.label = "max visitors bought",
       .steps = {14},
       .act =
           [](T&, M& m) {
             m.CompleteAddVisitor();
             m.ActivateCloseBoatPanel();
           },
       .message = 13,
       .shown = 13,
       .hands = {M::HAND_CLOSE_BOAT_PANEL}},
      {.label = "the boat panel closed",
       .steps = {15},
       .act =
           [](T&, M& m) {
             m.CompleteCloseBoatPanel();
             m.HideAllHands();
           },
       .message = 13,
       .shown = 13,
       .hands = {}},
      {.label = "a visitor pays",
       .steps = {},
       .act = [](T& t, M&) { t.VisitorPays(); },
       .message = 14,
       .shown = 14,
       .hands = {},
       .arrow = "MoneyTable"},
      {.label = "the money table collects",
       .steps = {16, 17},
       .act = [](T& t, M&) { t.TableCollects(); },
       .message = 15,
       .shown = 15,
       .hands = {}},
      {.label = "a pad bought",
       .steps = {18},
       .act = [](T&, M& m) { m.CompleteReachPlatformToBuy(); },
       .message = 16,
       .shown = 16,
       .hands = {},
       .arrow = M::PIPE_CIRCLE},
  };

  const char* const allHands[] = {M::HAND_TRAVEL_TO_SAVANE,
                                  M::HAND_TRAVEL_TO_ZOO,
                                  M::HAND_ADD_ELEPHANT,
                                  M::HAND_FILL_FOOD,
                                  M::HAND_CLOSE_ENCLOSURE_PANEL,
                                  M::HAND_ADD_VISITOR,
                                  M::HAND_CLOSE_BOAT_PANEL,
                                  M::HAND_CLAIM_GOLD,
                                  M::HAND_ELEPHANT,
                                  M::SWIPE_ONBOARDING};
  // Checks the whole set, not just the expected hints: a hand left on from the step before fails
  // as surely as one that didn't appear. The target and the visibility of the arrow are compared
  // separately.
  auto expectHints = [&](const std::vector<const char*>& hands, const char* arrow) {
    for (const char* hand : allHands)
      EXPECT_EQ(Shown(hand), std::find(hands.begin(), hands.end(), hand) != hands.end()) << hand;
    EXPECT_EQ(ArrowTarget(), arrow ? Found(arrow) : nullptr) << (arrow ? arrow : "no arrow");
    EXPECT_EQ(ArrowShown(), arrow != nullptr);
  };

  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.label);
    ASSERT_TRUE(manager());
    // Cleared for every row, so the lines compared below belong to this moment and not to the
    // set-up of the scene the previous trip landed in.
    timeline.clear();
    moment.act(*this, *manager());
    Lines expected;
    for (int step : moment.steps)
      for (const std::string& l : StepLine(step)) expected.push_back(l);
    // The paid moment is a key with neither a level nor an event, so one save is the entire
    // expectation.
    if (moment.steps.empty()) expected = {std::string("save ") + VISITOR_PAID_KEY};
    // Here the place of the saves among the reports isn't fixed, so the reports are compared in
    // order and each key's save is merely counted. Two saves of one key would fail just as none
    // would.
    if (moment.steps == std::vector<int>{16, 17}) {
      // The money table's claim is one move of value: the two keys are saved with the gold.
      expected = {"level 16", "event tutorial_16", "level 17", "event tutorial_17"};
      EXPECT_EQ(Reported(), expected);
      for (int step : {16, 17})
        EXPECT_EQ(std::count(timeline.begin(), timeline.end(), std::string("save ") + KeyOfStep(step)), 1) << step;
    } else {
      EXPECT_EQ(timeline, expected);
    }
    // A trip's message is counted by the set-up of the scene it lands in.
    if (moment.landed < 0) {
      // Skipped for trips, whose new index is checked after landing. The bubble's text is checked
      // either way: after step 3 it still reads message 2 in the zoo, and the savanna then turns
      // it to message 3.
      EXPECT_EQ(manager()->messageIndex, moment.message);
    }
    EXPECT_EQ(ShownText(), Message(moment.shown));
    EXPECT_TRUE(MessageShown());
    expectHints(moment.hands, moment.arrow);
    if (moment.landed >= 0) {
      SCOPED_TRACE(testing::Message() << "landed in " << NameOf(moment.to));
      // The next row acts in this scene, so the load is also the preparation for it. The row after
      // the trip to the savanna, for example, needs the elephant built there.
      Load(moment.to);
      ASSERT_TRUE(manager()) << "the manager came along";
      EXPECT_TRUE(manager()->sceneInitialized());
      EXPECT_EQ(ShownText(), Message(moment.landed));
      EXPECT_EQ(manager()->messageIndex, moment.message);
      expectHints(moment.handsLanded, moment.arrowLanded);
    }
  }
  // The table stops one step short on purpose. Completing 19 would end the tutorial and remove the
  // manager that this line asks.
  EXPECT_EQ(M::instance->FirstMissingStep(), 19);
}

// Covers 37 cases: nineteen with the step already done, and eighteen with the step before it not
// done, since step 1 has none before it. In each the call must leave the keys, the reports and the
// message as they were.
TEST_F(OnboardingTest, ACompletionWhoseStepIsDoneOrWhosePreviousStepIsMissingDoesNothing) {
  using Completion = void (M::*)();
  // Indexed with step - 1, so the order has to follow the step numbers. The paid moment has no
  // entry, as it isn't a numbered step.
  const Completion completions[] = {
      &M::CompleteJoystickOnboarding,
      &M::CompleteReachHelicopter,
      &M::CompleteTravelToSavana,
      &M::CompleteCatchAnElephant,
      &M::CompleteTakeElephant,
      &M::CompleteReachHelicopterSavana,
      &M::CompleteTravelToZoo,
      &M::CompleteReachEnclosure,
      &M::CompleteAddElephant,
      &M::CompleteClickFillFood,
      &M::CompleteFillFood,
      &M::CompleteClosePanelEnclosure,
      &M::CompleteReachBoat,
      &M::CompleteAddVisitor,
      &M::CompleteCloseBoatPanel,
      &M::CompleteReachEnclosureMoneyTable,
      &M::CompleteClaimGold,
      &M::CompleteReachPlatformToBuy,
      &M::CompleteTravelToSavanahAgain,
  };
  struct Case {
    int step;
    bool ownDone;  // else the step before it is missing
  };
  std::vector<Case> cases;
  for (int step = 1; step <= 19; ++step) {
    cases.push_back({step, true});
    if (step > 1) cases.push_back({step, false});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << (c.ownDone ? " already done" : " before its turn"));
    Restart();
    // Done: every step up to this one. Before its turn: every step but the one before it.
    for (int s = 1; s <= 19; ++s) {
      // For step 7 before its turn this stores steps 1 to 5, leaving both 6 and 7 open. For step 7
      // already done it stores 1 to 7.
      bool store = c.ownDone ? s <= c.step : (s < c.step - 1);
      if (store) settings().SetInt(KeyOfStep(s), 1);
    }
    if (c.step == 16 && !c.ownDone) settings().SetInt(VISITOR_PAID_KEY, 1);  // paid, the panel still open
    // Step 7 is the trip home, which belongs to the savanna. Tried in the zoo, its refusal could
    // come from the scene instead of the stored steps.
    Start(c.step == 7 ? SceneType::SAVANA : SceneType::ZOO);
    if (c.ownDone && c.step == 19) {
      EXPECT_FALSE(manager()) << "a stored last step ends the tutorial at once";
      continue;
    }
    ASSERT_TRUE(manager());
    int message = manager()->messageIndex;
    // Counting the entries catches a key of any name, including ones that aren't the tutorial's.
    // The message index is likewise compared with its value before the call, so no table of
    // expected numbers is needed.
    size_t keysBefore = settings().Entries().size();
    (manager()->*completions[c.step - 1])();
    EXPECT_EQ(Reported(), Lines{});
    EXPECT_EQ(settings().Entries().size(), keysBefore) << "no key written";
    EXPECT_EQ(Stored(KeyOfStep(c.step)), c.ownDone);
    ASSERT_TRUE(manager());
    EXPECT_EQ(manager()->messageIndex, message);
  }
}

// ---- the hunt ------------------------------------------------------------------------------------

TEST_F(OnboardingTest, AStunnedLionCompletesStepFourAndTheArrowFollowsItButOnlyAnElephantCompletesFive) {
  // Step 4 is due. The lion stands 4 away and the elephant 9, yet the arrow first goes to the
  // elephant: the hunt asks for an elephant although any animal may be darted.
  StoreThrough(3);
  animals = {{ResourceType::LION, {4.0f, 1.0f, 0.0f}}, {ResourceType::ELEPHANT, {9.0f, 1.0f, 0.0f}}};
  Start(SceneType::SAVANA);
  ASSERT_TRUE(manager());
  EXPECT_EQ(ShownText(), Message(3));
  EXPECT_EQ(ArrowTarget(), Found("ELEPHANT"));

  GameObject* lion = Found("LION");
  // Calls the animal and not the manager, so the test covers the whole path from the dart's effect
  // to the completed step.
  lion->GetComponent<AIAnimal>()->Stun();
  EXPECT_EQ(timeline, StepLine(4));
  EXPECT_EQ(ArrowTarget(), lion) << "the arrow points at the animal to take";
  EXPECT_FALSE(Shown(M::HAND_ELEPHANT));
  EXPECT_EQ(ShownText(), Message(4));

  timeline.clear();
  auto* keeper = FindObjectOfType<PlayerManager>();
  keeper->CatchAnimal(ResourceType::LION, lion->transform.position());
  EXPECT_EQ(timeline, Lines{}) << "a lion is not the elephant step 5 waits for";
  EXPECT_FALSE(Stored(KeyOfStep(5)));
  EXPECT_EQ(ShownText(), Message(4));

  // This elephant was never stunned; the lion was. Step 5 looks at the species collected and at
  // step 4 being done, and doesn't ask whether it is the same animal.
  keeper->CatchAnimal(ResourceType::ELEPHANT, Found("ELEPHANT")->transform.position());
  EXPECT_EQ(timeline, StepLine(5));
  EXPECT_EQ(manager()->messageIndex, 5);
  EXPECT_EQ(ShownText(), Message(5));
  EXPECT_EQ(ArrowTarget(), Found(M::PIPE_CIRCLE)) << "then back to the helicopter";
}

TEST_F(OnboardingTest, TheArrowAndTheElephantHandGoToTheElephantNearestTheKeeper) {
  struct Case {
    const char* label;
    std::vector<Animal> animals;
    int nearest;  // the one pointed at, in build order; -1 for none
  };
  using R = ResourceType;
  // Seen from the keeper, the first case has elephants at 12 and 5 and a tiger at 1: the answer is
  // index 2, because other species don't compete. In the second both are 5 away, and index 0 wins,
  // so a later animal must be strictly nearer to replace an earlier one.
  const Case cases[] = {
      {"the nearer of two, past a nearer tiger",
       {{R::ELEPHANT, {12.0f, 1.0f, 0.0f}}, {R::TIGER, {1.0f, 1.0f, 0.0f}}, {R::ELEPHANT, {0.0f, 1.0f, 5.0f}}},
       2},
      {"a tie keeps the first found", {{R::ELEPHANT, {5.0f, 1.0f, 0.0f}}, {R::ELEPHANT, {-5.0f, 1.0f, 0.0f}}}, 0},
      {"no elephant at all", {{R::LION, {2.0f, 1.0f, 0.0f}}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Restart();
    StoreThrough(3);
    animals = c.animals;
    Start(SceneType::SAVANA);
    ASSERT_TRUE(manager());
    // Relies on the search returning the animals in the order they were built, which is what the
    // index in the table means.
    std::vector<AIAnimal*> all = ActiveScene().FindObjectsOfType<AIAnimal>();
    GameObject* expected = c.nearest < 0 ? nullptr : all[static_cast<size_t>(c.nearest)]->gameObject();
    EXPECT_EQ(ArrowTarget(), expected);
    EXPECT_TRUE(Shown(M::HAND_ELEPHANT)) << "the hand shows even with no elephant to point at";
    auto* follow = Ui(M::HAND_ELEPHANT)->GetComponent<PositionOnScreen>();
    // The hand and the arrow must agree on one animal. With no elephant, both targets are null:
    // the arrow disappears, while the hand stays on without anything to follow.
    EXPECT_EQ(follow->target.Get(), expected);
    EXPECT_EQ(ArrowShown(), expected != nullptr);
  }
}

// ---- the boat and the first pay ----------------------------------------------------------------

TEST_F(OnboardingTest, ClosingTheBoatPanelKeepsMessageThirteenAndAsksForConsentUntilAVisitorPays) {
  StoreThrough(14);
  Start(SceneType::ZOO);
  ASSERT_TRUE(manager());
  auto* notifications = FindObjectOfType<NotificationManager>();
  // A baseline, because the set-up might already have asked. The test is about the one request
  // that closing the panel adds.
  int asked = notifications->consentRequestCount;
  manager()->CompleteCloseBoatPanel();
  EXPECT_EQ(timeline, StepLine(15));
  EXPECT_EQ(notifications->consentRequestCount, asked + 1) << "step 15 asks for the notifications";
  // Step 15 has no message of its own, so the index stays where step 14 left it until the first
  // payment moves it to 14.
  EXPECT_EQ(manager()->messageIndex, 13);

  timeline.clear();
  VisitorPays();
  EXPECT_TRUE(Stored(VISITOR_PAID_KEY));
  EXPECT_EQ(Reported(), Lines{}) << "the paid moment is no level and no event";
  EXPECT_EQ(manager()->messageIndex, 14);
  EXPECT_EQ(ShownText(), Message(14));
  EXPECT_EQ(ShownText().rfind("Good, you earned your first money", 0), 0u);
  ASSERT_TRUE(Pen()->moneyTable);
  EXPECT_EQ(ArrowTarget(), Pen()->moneyTable->gameObject());

  timeline.clear();
  // The pile still grows, but the whole timeline must stay empty: the paid key isn't committed
  // again, and no event of any kind is sent.
  VisitorPays();
  EXPECT_EQ(timeline, Lines{}) << "the moment is stored once";
}

TEST_F(OnboardingTest, TheMoneyTableAfterTheBoatPanelCompletesSixteenAndSeventeenTogether) {
  // The visitors walk while the boat panel is open: the first pay may come before it is closed,
  // and then no pay comes between closing it and the walk to the table.
  struct Case {
    const char* label;
    bool paidWhilePanelOpen;
  };
  for (const Case& c : {Case{"paid after the panel closed", false}, Case{"paid while the panel was open", true}}) {
    SCOPED_TRACE(c.label);
    Restart();
    StoreThrough(14);
    Start(SceneType::ZOO);
    ASSERT_TRUE(manager());
    // Step 15 isn't done at this point, so the payment comes ahead of its place in the chain. It
    // must not be lost, since steps 16 and 17 depend on it and the player may walk to the table
    // before another visitor pays.
    if (c.paidWhilePanelOpen) VisitorPays();
    manager()->CompleteCloseBoatPanel();
    if (!c.paidWhilePanelOpen) VisitorPays();
    // Guards the test itself: TableCollects claims the current amount, and with an empty pile it
    // would prove nothing about the claim.
    ASSERT_GT(Pen()->GetCurrentGold(), 0);
    timeline.clear();
    TableCollects();
    EXPECT_TRUE(Stored(KeyOfStep(16)));
    EXPECT_TRUE(Stored(KeyOfStep(17)));
    EXPECT_TRUE(Stored(VISITOR_PAID_KEY));
    // The two steps are reported one after the other, in order, and both ways in must end alike:
    // same keys, same reports, message 15.
    EXPECT_EQ(Reported(), (Lines{"level 16", "event tutorial_16", "level 17", "event tutorial_17"}));
    EXPECT_EQ(manager()->messageIndex, 15);
    EXPECT_EQ(ShownText(), Message(15));
  }
}

// ---- the messages each scene may show ----------------------------------------------------------

TEST_F(OnboardingTest, HuntingScenesShowOnlyMessagesThreeToFiveAndTheZooOnlyTheOthers) {
  // The counted flags in order; the first n set give message n.
  bool M::*const counted[] = {&M::joystickOnboardingDone,  &M::reachHelicoterDone,
                              &M::travelToSavanaDone,      &M::catchAnElephantDone,
                              &M::takeElephantDone,        &M::travelToZooDone,
                              &M::reachEnclosureDone,      &M::addElephantDone,
                              &M::clickFillFoodDone,       &M::fillFoodDone,
                              &M::closePanelEnclosureDone, &M::reachBoatDone,
                              &M::addVisitorDone,          &M::visitorHasDroppedMoneyDone,
                              &M::claimGoldDone,           &M::reachPlatformToBuyDone};
  // Tries 17 message indices in each of three scenes, 51 combinations. The step flags are set by
  // hand, so nothing has to be played or stored to reach an index.
  for (SceneType scene : {SceneType::ZOO, SceneType::SAVANA, SceneType::FOREST}) {
    Start(scene);
    ASSERT_TRUE(manager());
    Text* text = Ui(M::PANEL_MESSAGE_ONBOARDING)->GetComponentInChildren<Text>(true);
    for (int index = 0; index <= 16; ++index) {
      SCOPED_TRACE(testing::Message() << NameOf(scene) << " message " << index);
      // Sets the first "index" flags and clears the others. For index 5 the flags up to
      // takeElephantDone are true, and the counting stops there.
      for (int i = 0; i < 16; ++i) manager()->*counted[i] = i < index;
      Ui(M::PANEL_MESSAGE_ONBOARDING)->SetActive(false);
      // A marker that no message contains. If it is still there after the call, the label wasn't
      // touched; hiding the bubble just before does the same for its visibility.
      text->text = "before";
      manager()->SetOnboardingMessageText();
      // The index is counted in every scene, including those where the message may not be shown.
      // Only the bubble depends on the scene.
      EXPECT_EQ(manager()->messageIndex, index);
      bool hunting = index >= 3 && index <= 5;
      // True when both sides agree. Message 4 in the zoo: true against false, not shown. Message 6
      // in the zoo: false against false, shown. Message 6 in the forest: false against true, not
      // shown.
      bool shows = hunting == (scene != SceneType::ZOO);
      EXPECT_EQ(MessageShown(), shows);
      EXPECT_EQ(text->text, shows ? Message(index) : "before") << "a message of the other kind leaves the bubble";
    }
  }
}

// ---- the trips -----------------------------------------------------------------------------------

TEST_F(OnboardingTest, OnlyATripToTheSavannaCountsForStepsThreeAndNineteen) {
  struct Case {
    int stored;
    SceneType to;
    int completes;  // 0: none
  };
  // With 2 stored, step 3 is due; with 18 stored, step 19 is. Each is tried with both
  // destinations, so the destination alone explains the different outcome.
  for (const Case& c : {Case{2, SceneType::FOREST, 0}, Case{18, SceneType::FOREST, 0}, Case{2, SceneType::SAVANA, 3},
                        Case{18, SceneType::SAVANA, 19}}) {
    SCOPED_TRACE(testing::Message() << "steps 1-" << c.stored << " to " << NameOf(c.to));
    Restart();
    StoreThrough(c.stored);
    Start(SceneType::ZOO);
    ASSERT_TRUE(manager());
    GameObject* panel = ActiveScene().Create("PanelTravel");
    auto* travel = panel->AddComponent<TravelPanelContentManager>();
    timeline.clear();
    // Travels through the panel the player uses, not through the manager's own methods, because
    // the choice of which trip counts is made on the way there.
    travel->Travel(c.to);
    Lines events = Reported();
    if (c.completes == 0) {
      EXPECT_EQ(events, Lines{});
      EXPECT_FALSE(Stored(KeyOfStep(c.stored + 1)));
      EXPECT_FALSE(Stored(M::ONBOARDING_DONE_PPREF));
      // After a forest trip with 18 steps stored, the tutorial must still be running, so that a
      // later trip to the savanna can end it.
      EXPECT_TRUE(manager());
    } else {
      EXPECT_EQ(events,
                (Lines{"level " + std::to_string(c.completes), "event tutorial_" + std::to_string(c.completes)}));
      EXPECT_TRUE(Stored(KeyOfStep(c.completes)));
    }
  }
}

// ---- a restart -----------------------------------------------------------------------------------

TEST_F(OnboardingTest, ARestartAfterTheTripHomeShowsMessageSixAndPointsAtTheEnclosure) {
  StoreThrough(7);
  Start(SceneType::ZOO);
  ASSERT_TRUE(manager());
  EXPECT_EQ(manager()->messageIndex, 6);
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(ShownText(), Message(6));
  EXPECT_EQ(ArrowTarget(), Found(M::ENCLOSURE_WAYPOINT));
  EXPECT_TRUE(ArrowShown());
  EXPECT_EQ(timeline, Lines{}) << "a restart completes nothing";
}

// A restart always opens the zoo: stopped between the helicopter and the flight home, the hunt
// is still due and the arrow shows the way to the helicopter again.
TEST_F(OnboardingTest, ARestartBeforeTheFlightHomePointsAtTheHelicopterAgain) {
  // With 3, 5 or 6 steps stored the message index is 3 or 5, a hunting message that the zoo
  // doesn't show. That is why the text is checked for 2 alone, while the arrow is checked for all
  // four.
  for (int stored : {2, 3, 5, 6}) {
    SCOPED_TRACE(stored);
    Restart();
    StoreThrough(stored);
    Start(SceneType::ZOO);
    ASSERT_TRUE(manager());
    EXPECT_EQ(ArrowTarget(), Found(M::PIPE_CIRCLE));
    EXPECT_TRUE(ArrowShown());
    if (stored == 2) {
      EXPECT_EQ(ShownText(), Message(2)) << "the zoo's own message: travel to the savanna";
    }
    EXPECT_EQ(timeline, Lines{}) << "a restart completes nothing";
  }
}

TEST_F(OnboardingTest, WithTheTutorialDoneNoManagerRegistersAndTheGamesCallsDoNothing) {
  settings().SetInt(M::ONBOARDING_DONE_PPREF, 1);
  messageShownOnBuild = true;  // the bubble as the HUD might bring it
  // Loaded directly, so that the first check comes before any frame has run: the manager must not
  // register even for a moment, or other objects could find it during their own start.
  engine().LoadSceneNow(static_cast<int>(SceneType::ZOO));
  EXPECT_FALSE(M::instance);
  Step();
  EXPECT_FALSE(M::instance);
  EXPECT_FALSE(FindObjectOfType<M>(true)) << "its object is gone";
  EXPECT_FALSE(MessageShown());

  // Load again: the bubble is hidden again, and the game's guarded calls find no one.
  Load(SceneType::ZOO);
  EXPECT_FALSE(M::instance);
  EXPECT_FALSE(MessageShown());
  // Payment and collection still work as game actions here. Those calls have to cope with there
  // being no tutorial to tell.
  VisitorPays();
  TableCollects();
  EXPECT_EQ(Reported(), Lines{});
  for (const char* key : M::StepKeys()) EXPECT_FALSE(Stored(key)) << key;
}

// ---- the end -------------------------------------------------------------------------------------

TEST_F(OnboardingTest, TheLastTripSavesItsStepThenTheEndThenNotifiesReportsAndLetsGo) {
  StoreThrough(18);
  Start(SceneType::ZOO);
  ASSERT_TRUE(manager());
  // A Ref turns false when its object is destroyed, so it can be tested after the frame in which a
  // plain pointer would dangle.
  Ref<GameObject> object = manager()->gameObject();
  M::onUpdateAdsManager.Add([this] { timeline.push_back("ads"); });
  M::onUpdateRewardedButtonsManager.Add([this] { timeline.push_back("rewarded"); });
  M::onTriggerApplicationReviewManager.Add([this] { timeline.push_back("review"); });
  manager()->CompleteTravelToSavanahAgain();
  // The end is saved before the listeners run, so one that reads the saved state finds the
  // tutorial finished. The report of step 19 comes last, unlike that of other steps, which follows
  // directly after the save of the key.
  EXPECT_EQ(timeline, (Lines{std::string("save ") + KeyOfStep(19), "save ONBOARDING_DONE", "ads", "rewarded", "review",
                             "level 19", "event tutorial_19"}));
  // The instance is cleared within the call itself, while the object goes away with the next
  // frame. Code that runs in between must already see no tutorial.
  EXPECT_FALSE(M::instance);
  Step();
  EXPECT_FALSE(object) << "the manager's object is gone";
  EXPECT_FALSE(MessageShown());
}

TEST_F(OnboardingTest, AStartAfterThePadKeepsTheManagerAndTheNextSavannaTripEndsTheTutorial) {
  StoreThrough(18);
  Start(SceneType::ZOO);
  ASSERT_TRUE(manager()) << "step 19 is still due";
  EXPECT_EQ(manager()->messageIndex, 16);
  EXPECT_EQ(ShownText(), Message(16));
  EXPECT_EQ(ArrowTarget(), Found(M::PIPE_CIRCLE));
  int notified = 0;
  M::onUpdateAdsManager.Add([&notified] { ++notified; });
  M::onUpdateRewardedButtonsManager.Add([&notified] { ++notified; });
  M::onTriggerApplicationReviewManager.Add([&notified] { ++notified; });

  GameObject* panel = ActiveScene().Create("PanelTravel");
  panel->AddComponent<TravelPanelContentManager>()->Travel(SceneType::SAVANA);
  EXPECT_TRUE(Stored(M::ONBOARDING_DONE_PPREF));
  // One call from each of the three lists. A list notified twice would give more than three, one
  // left out would give less.
  EXPECT_EQ(notified, 3);
  EXPECT_FALSE(M::instance);
}

TEST_F(OnboardingTest, AStartWithTheLastStepStoredButNotTheEndEndsTheTutorialAtOnce) {
  StoreThrough(19);
  int notified = 0;
  M::onUpdateAdsManager.Add([&notified] { ++notified; });
  M::onUpdateRewardedButtonsManager.Add([&notified] { ++notified; });
  M::onTriggerApplicationReviewManager.Add([&notified] { ++notified; });
  // Start isn't used because it clears the timeline, and the reports checked at the end are made
  // during this load and first frame.
  engine().LoadSceneNow(static_cast<int>(SceneType::ZOO));
  Step();
  EXPECT_TRUE(Stored(M::ONBOARDING_DONE_PPREF));
  EXPECT_EQ(notified, 3);
  EXPECT_FALSE(M::instance);
  // The state of a run that stopped between saving step 19 and saving the end. The next start
  // finishes the job, and the level and event are sent then, even though the step's key was stored
  // before.
  EXPECT_EQ(Reported(), (Lines{"level 19", "event tutorial_19"}));
}

// ---- the debug advance ---------------------------------------------------------------------------

TEST_F(OnboardingTest, EachPressOfTheDebugAdvanceCompletesOneStepFourTakesFiveAndNineteenNever) {
  // In the savanna, where the trip home counts.
  Start(SceneType::SAVANA);
  ASSERT_TRUE(manager());
  // Builds 17 presses for 18 steps: {1}, {2}, {3}, {4, 5}, {6} and so on up to {18}. The press for
  // step 4 takes step 5 with it, so step 5 gets no press of its own.
  std::vector<std::vector<int>> expected;
  for (int step = 1; step <= 18; ++step) {
    if (step == 5) continue;
    expected.push_back(step == 4 ? std::vector<int>{4, 5} : std::vector<int>{step});
  }
  for (const std::vector<int>& steps : expected) {
    SCOPED_TRACE(testing::Message() << "press for step " << steps.front());
    timeline.clear();
    manager()->NextStep();
    // Levels alone are compared. They show which steps a press completed and in what order, and
    // the stored keys are checked afterwards.
    Lines levels;
    for (const std::string& e : Reported())
      if (e.rfind("level ", 0) == 0) levels.push_back(e);
    Lines want;
    for (int s : steps) want.push_back("level " + std::to_string(s));
    EXPECT_EQ(levels, want);
    for (int s : steps) EXPECT_TRUE(Stored(KeyOfStep(s)));
  }
  EXPECT_TRUE(Stored(VISITOR_PAID_KEY)) << "the press for 16 takes the paid moment with it";
  // Step 19 is the one due now, and more presses must not complete it: that would end the tutorial
  // and take the manager away.
  for (int press = 0; press < 3; ++press) manager()->NextStep();
  EXPECT_FALSE(Stored(KeyOfStep(19)));
  EXPECT_FALSE(Stored(M::ONBOARDING_DONE_PPREF));
  EXPECT_TRUE(manager());
}

// ---- the arrow on the ground ---------------------------------------------------------------------

TEST_F(OnboardingTest, TheArrowFacesItsDestinationAcrossTheGroundWhateverWayTheKeeperTurns) {
  StoreThrough(1);
  Start(SceneType::ZOO);
  auto* rotator = FindObjectOfType<OnboardingArrowRotator>(true);
  GameObject* target = ActiveScene().Create("Target");
  // Ten to the side and five up. The arrow must use the sideways part and drop the height, so the
  // expected direction is {1, 0, 0} and not one tilted upwards.
  target->transform.localPosition = KEEPER_AT + glm::vec3(10.0f, 5.0f, 0.0f);  // to the east, above
  rotator->SetDestination(target);
  Transform& keeper = FindObjectOfType<PlayerManager>()->transform();
  // The arrow is a child of the keeper and would turn along with him. The same world direction at
  // 0, 90 and 200 degrees shows that the parent's rotation is cancelled out again after he turns.
  for (float yaw : {0.0f, 90.0f, 200.0f}) {
    SCOPED_TRACE(yaw);
    keeper.localRotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    Step();
    glm::vec3 facing = rotator->transform().forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-4f);
    EXPECT_NEAR(facing.y, 0.0f, 1e-4f) << "level with the ground";
    EXPECT_NEAR(facing.z, 0.0f, 1e-4f);
    EXPECT_TRUE(ArrowShown());
  }
  Destroy(target);
  // A destroyed destination is noticed while frames run. Setting null, as below, hides the arrow
  // within the call, so no Step follows there.
  Step(2);
  EXPECT_FALSE(ArrowShown()) << "no destination, no arrow";
  rotator->SetDestination(nullptr);
  EXPECT_FALSE(ArrowShown());
}

// ---- scene loads ---------------------------------------------------------------------------------

TEST_F(OnboardingTest, TheManagerOutlivesTheZooAndItsSetUpWaitsForTheConductorAndTheSpawner) {
  StoreThrough(3);
  animals = {{ResourceType::ELEPHANT, {4.0f, 1.0f, 0.0f}}};
  Start(SceneType::ZOO);
  Ref<M> first = M::instance;
  ASSERT_TRUE(first);
  // Set after the zoo has started, so these apply to the savanna alone. The set-up there then has
  // two things to wait for, and the test releases them one at a time.
  gameReadyOnBuild = false;
  spawnerReadyOnBuild = false;
  Load(SceneType::SAVANA);
  EXPECT_EQ(M::instance.Get(), first.Get()) << "the zoo's manager lives on";
  // Inactive objects are included in the search, so a copy that was merely switched off would
  // still be counted.
  EXPECT_EQ(FindObjectsOfType<M>(true).size(), 1u) << "the savanna's copy is gone";
  EXPECT_FALSE(first->sceneInitialized());

  Step(5);
  EXPECT_FALSE(first->sceneInitialized()) << "the conductor is not ready";
  FindObjectOfType<GameManager>()->isReady = true;
  Step(5);
  EXPECT_FALSE(first->sceneInitialized()) << "the animals are not out yet";
  // The animals stand in the scene already, but the set-up must not look for the nearest one until
  // the spawner says it is finished. Only then do the message and the arrow appear.
  FindObjectOfType<AnimalSpawnManager>(true)->isReady = true;
  Step(2);
  EXPECT_TRUE(first->sceneInitialized());
  EXPECT_EQ(first->activeSceneType, SceneType::SAVANA);
  EXPECT_EQ(ShownText(), Message(3));
  EXPECT_EQ(ArrowTarget(), Found("ELEPHANT"));
}

// ---- the real game -------------------------------------------------------------------------------

class OnboardingInTheRealZoo : public BiomeTripTest {
 protected:
  // These tests run on the game's own scenes and have no timeline. They read the headless
  // analytics and publisher records directly, so they check counts and the latest level, not the
  // order of saves and reports.
  OnboardingInTheRealZoo() { I18N::SetLanguageOverride("en"); }
  int TutorialEvents() {
    int n = 0;
    for (const auto& e : services().analytics().events()) n += e.name.rfind("tutorial_", 0) == 0;
    return n;
  }
};

TEST_F(OnboardingInTheRealZoo, TheManagerLivesOnToTheSavannaAndItsCopyThereIsRemoved) {
  StartZoo(2, 0);
  Ref<M> first = M::instance;
  ASSERT_TRUE(first);
  ASSERT_TRUE(first->sceneInitialized());
  ASSERT_TRUE(Travel(SceneType::SAVANA));
  EXPECT_EQ(M::instance.Get(), first.Get());
  EXPECT_EQ(FindObjectsOfType<M>(true).size(), 1u);
  EXPECT_TRUE(first->sceneInitialized());
  EXPECT_EQ(first->activeSceneType, SceneType::SAVANA);
}

TEST_F(OnboardingInTheRealZoo, BackHomeAfterTheHuntItFindsTheElephantsPadAndWalkingInCompletesStepEight) {
  // Written before the zoo starts, because the manager takes up the chain from what is stored.
  // Keys set this way send no report, so the single tutorial event counted at the end belongs to
  // step 8.
  for (int step = 1; step <= 7; ++step) settings().SetInt(KeyOfStep(step), 1);
  StartZoo(0, 0);
  M* m = M::instance.Get();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->messageIndex, 6);
  Enclos* pen = PenOf(ResourceType::ELEPHANT);
  ASSERT_TRUE(pen);
  // Climbs from the pen to its pad and takes the waypoint from there, so the test reaches the
  // expected objects on its own path and then compares them with what the manager found.
  Platform* pad = pen->GetComponentInParent<Platform>();
  ASSERT_TRUE(pad);
  Transform* waypoint = pad->transform().Find(M::ENCLOSURE_WAYPOINT);
  ASSERT_TRUE(waypoint);
  EXPECT_EQ(m->enclosWaypoint.Get(), waypoint->gameObject()) << "the elephants' pad's waypoint";
  EXPECT_EQ(m->enclosMoneyTable.Get(), pen->GetComponentInChildren<MoneyTable>(true));
  ASSERT_TRUE(m->helicopterCircle);
  EXPECT_EQ(m->helicopterCircle->name, M::PIPE_CIRCLE);

  auto* keeper = FindObjectOfType<PlayerManager>();
  keeper->transform().SetPosition(pen->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
  // Walking in is noticed by the game over some frames, so the test waits for the stored key, up
  // to a limit of 120, and doesn't assume a fixed number.
  ASSERT_TRUE(StepUntil([this] { return settings().HasKey(KeyOfStep(8)); }, 120)) << "the keeper walks in";
  const std::vector<int64_t>& levels = services().publisher().levelsCompleted();
  // Exactly one report of level 8, and the latest one: standing inside the enclosure for several
  // frames must not complete the step again.
  EXPECT_EQ(std::count(levels.begin(), levels.end(), 8), 1);
  EXPECT_EQ(levels.back(), 8);
  EXPECT_EQ(TutorialEvents(), 1);
}

// The touch the next test makes reaches the keeper's controls: on a new zoo it is step 1.
TEST_F(OnboardingInTheRealZoo, ANewPlayersFirstTouchCompletesStepOne) {
  StartZoo(0, 0);
  ASSERT_TRUE(M::instance);
  // Goes through the input queue and not through the manager, so the touch has to travel the
  // keeper's controls to complete step 1.
  input().QueuePointer(true, {270.0f, 300.0f});
  Step();
  EXPECT_TRUE(settings().HasKey(KeyOfStep(1)));
  EXPECT_EQ(services().publisher().levelsCompleted().back(), 1);
  EXPECT_EQ(TutorialEvents(), 1);
}

TEST_F(OnboardingInTheRealZoo, WithTheTutorialDoneATouchAnEnclosureAndAPadWriteNoTutorialKey) {
  settings().SetInt(M::ONBOARDING_DONE_PPREF, 1);
  StartZoo(0, 0);
  EXPECT_FALSE(M::instance);
  EXPECT_FALSE(FindObjectOfType<M>(true));

  input().QueuePointer(true, {270.0f, 300.0f});
  Step();
  // Lifts the finger before the keeper is moved, so that a held touch doesn't steer him during the
  // visits that follow.
  input().QueuePointer(false, {270.0f, 300.0f});
  Step();

  auto* keeper = FindObjectOfType<PlayerManager>();
  Enclos* pen = PenOf(ResourceType::ELEPHANT);
  ASSERT_TRUE(keeper && pen);
  keeper->transform().SetPosition(pen->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
  Step(5);

  Platform* pad = WorldManager::instance->GetFirstPlatformToBuy();
  ASSERT_TRUE(pad);
  // Copied before the purchase, so the wait below reads the save by its key and doesn't need the
  // pad object again.
  std::string padKey = pad->GetUniqueId();
  keeper->ResetGamePhase();
  // The centre is given in the pad's own space and has to be turned into a world position first.
  // Adding one unit of height puts the keeper above the ground and not in it.
  keeper->transform().SetPosition(pad->transform().TransformPoint(Platform::relativeCenterPosition) +
                                  glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_TRUE(StepUntil([&] { return settings().GetInt(padKey) == Platform::UNLOCKED_PPREF_CODE; }, 1200))
      << "the pad is bought";

  // Checked after the touch, the enclosure and the purchase have all happened. With the tutorial
  // running these would complete steps 1, 8 and 18 in their turn; here none of the twenty keys may
  // appear.
  for (const char* key : M::StepKeys()) EXPECT_FALSE(settings().HasKey(key)) << key;
  EXPECT_EQ(TutorialEvents(), 0);
}

}  // namespace
}  // namespace lumora
