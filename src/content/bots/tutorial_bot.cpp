#include "content/bots/tutorial_bot.h"

#include <fmt/format.h>

#include "content/bots/pointer_walker.h"
#include "core/game_manager.h"
#include "platform/app/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/store/stored_settings.h"
#include "player/player_manager.h"
#include "tutorial/onboarding_manager.h"
#include "world/platform.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"
#include "zoo/ui_enclos_manager.h"

namespace lumora {
namespace {

using Onboarding = OnboardingManager;

// The visitor-paid moment sits between steps 15 and 16 in the stored keys.
constexpr int VISITOR_PAID_KEY_INDEX = 15;

bool InZoo() { return ActiveScene().buildIndex() == static_cast<int>(SceneType::ZOO); }

// The scene the hint of a step is shown in: the savanna's steps are 4 to 7.
SceneType SceneOfStep(int step) { return step >= 4 && step <= 7 ? SceneType::SAVANA : SceneType::ZOO; }

// The scene started and the tutorial's set-up for it done.
bool HintsUp(SceneType scene) {
  if (ActiveScene().buildIndex() != static_cast<int>(scene)) return false;
  auto* game = FindObjectOfType<GameManager>();
  auto* keeper = FindObjectOfType<PlayerManager>();
  return game && game->isReady && keeper && keeper->initialized && Onboarding::instance &&
         Onboarding::instance->sceneInitialized();
}

// The feeding step's hint comes once the feeding camera has reached its place, some way after
// the fill button's press that made the step due.
bool OwnHintShown(int step) {
  constexpr int FILL_FOOD_STEP = 11;
  if (step != FILL_FOOD_STEP || !Onboarding::instance) return true;
  const Ref<GameObject>& swipe = Onboarding::instance->swipeOnboarding;
  return !swipe || swipe->activeInHierarchy();
}

}  // namespace

int TutorialBot::Due() {
  if (Settings().HasKey(Onboarding::ONBOARDING_DONE_PPREF)) return 0;
  if (!Onboarding::instance) return -1;
  int step = Onboarding::instance->FirstMissingStep();
  // Every step stored but not the end: the manager ends the tutorial on its start.
  return step == 0 ? -1 : step;
}

const char* TutorialBot::KeyOf(int step) {
  return Onboarding::StepKeys()[step <= VISITOR_PAID_KEY_INDEX ? step - 1 : step];
}

void TutorialBot::Update() {
  FirstLoopBot::Update();
  SayNewSteps();
  TakeShots();
}

// One line per newly stored step, in step order; the visitor-paid moment has its own.
void TutorialBot::SayNewSteps() {
  if (said_ == 0) return;  // the run has not read the save yet
  StoredSettings& s = Settings();
  if (!paidSaid_ && s.HasKey(Onboarding::VISITOR_DROPPED_MONEY_ONBOARDING_PPREF)) {
    paidSaid_ = true;
    Say(fmt::format("a visitor paid at {:.1f} s ({})", Time::time(),
                    Onboarding::VISITOR_DROPPED_MONEY_ONBOARDING_PPREF));
  }
  while (said_ <= Onboarding::NUMBER_OF_ONBOARDING_STEPS && s.HasKey(KeyOf(said_))) {
    Say(fmt::format("step {} done at {:.1f} s ({})", said_, Time::time(), KeyOf(said_)));
    ++said_;
    shotStep_ = said_ <= Onboarding::NUMBER_OF_ONBOARDING_STEPS ? said_ : 0;
    shotFrames_ = SHOT_FRAMES;
  }
}

// The picture of a step is taken a few frames after its hint is up: the step before it is
// stored and the step's own scene is set up.
void TutorialBot::TakeShots() {
  if (shotStep_ == 0 || !HintsUp(SceneOfStep(shotStep_)) || !OwnHintShown(shotStep_)) return;
  if (--shotFrames_ > 0) return;
  RequestBotShot(fmt::format("step-{:02d}.png", shotStep_));
  shotStep_ = 0;
}

bool TutorialBot::HoldsTaps() const {
  return shotStep_ != 0 && ActiveScene().buildIndex() == static_cast<int>(SceneOfStep(shotStep_));
}

bool TutorialBot::KnowTheZoo() {
  if (enclosure_ && panel_ && feeder_) return true;
  if (!FindTheElephantEnclosure()) return false;
  FindTheWatchingSpot();
  return true;
}

Routine TutorialBot::Run() {
  // The zoo is always the first scene, whatever the save.
  co_await Await(ZooReady, READY_SECONDS);
  if (timedOut_) co_return Finish(false, "stuck at the start: the zoo was not ready in time");
  co_await Await([] { return Due() == 0 || HintsUp(SceneType::ZOO); }, START_SECONDS);
  if (Due() == 0) co_return Finish(true, "the tutorial was already done");
  if (timedOut_) co_return Finish(false, "stuck at the start: the tutorial did not set the zoo up");

  const int first = Due();
  said_ = first;
  paidSaid_ = Settings().HasKey(Onboarding::VISITOR_DROPPED_MONEY_ONBOARDING_PPREF);
  shotStep_ = first;
  shotFrames_ = SHOT_FRAMES;
  Say(first == 1 ? std::string("a new tutorial: step 1 due")
                 : fmt::format("resuming at step {} ({})", first, KeyOf(first)));
  // The first hint's picture before the first touch.
  co_await Await([this] { return !HoldsTaps(); }, 1.0);

  int attempts = 0;
  int last = first;
  while (Due() != 0) {
    const int step = Due();
    if (step < 0) {
      // Between two scenes or the last key and the end: the manager catches up.
      co_await Await([] { return Due() >= 0; }, ARRIVAL_SECONDS);
      if (timedOut_) co_return Finish(false, "stuck: the tutorial's manager went away before its end");
      continue;
    }
    if (step != last) attempts = 0, last = step;
    if (++attempts > STEP_ATTEMPTS)
      co_return Finish(false, fmt::format("stuck on step {} ({}): {}", step, KeyOf(step),
                                          failure_.empty() ? "the moves completed nothing" : failure_));
    if (attempts > 1)
      Step(fmt::format("step {} again (try {}){}", step, attempts, failure_.empty() ? "" : ": " + failure_));
    failure_.clear();
    co_await Play(step);
  }
  SayNewSteps();
  // The end is stored at the take-off of the last trip: the landing in the savanna is waited for.
  co_await Await([] { return HintsUp(SceneType::SAVANA) || !InZoo(); }, ARRIVAL_SECONDS);
  Finish(true, "the tutorial played in " + GameAndWallTime());
}

Routine TutorialBot::Play(int step) {
  // The zoo's steps need the zoo; after a kill the game starts there again, so the savanna's
  // steps 4 to 7 then begin with a new trip.
  if (step <= 3) co_return co_await FlyTo(SceneType::SAVANA);
  if (step <= 7) {
    if (InZoo()) {
      co_await FlyTo(SceneType::SAVANA);
      if (!failure_.empty()) co_return;
    }
    if (step <= 5) {
      co_await CatchAnElephant();
      if (!failure_.empty()) co_return;
    }
    co_return co_await FlyTo(SceneType::ZOO);
  }
  if (!InZoo()) {
    co_await FlyTo(SceneType::ZOO);
    if (!failure_.empty()) co_return;
  }
  if (!KnowTheZoo()) co_return;
  Onboarding* tutorial = Onboarding::instance.Get();

  if (step <= 12) {
    co_await OpenTheElephantPanel();
    if (!failure_.empty()) co_return;
    if (!tutorial->addElephantDone) {
      if (Carried(ResourceType::ELEPHANT) == 0) co_return Fail("the keeper carries no elephant for the pen");
      co_await AddAnElephant();
      if (!failure_.empty()) co_return;
    }
    if (!tutorial->fillFoodDone) {
      co_await FillTheFeeder();
      if (!failure_.empty()) co_return;
    }
    co_return co_await CloseTheElephantPanel();
  }
  if (step <= 15) co_return co_await TakeTheFreeBatch();
  if (step <= 17) co_return co_await ClaimAtTheMoneyTable();
  if (step == 18) co_return co_await BuyThePad();
  co_await FlyTo(SceneType::SAVANA);
}

// The pad the tutorial's arrow points at when it is on offer, else the cheapest.
Routine TutorialBot::BuyThePad() {
  Platform* pad = WorldManager::instance ? WorldManager::instance->GetFirstPlatformToBuy() : nullptr;
  if (!pad || pad->unlocked || !pad->gameObject()->activeInHierarchy()) pad = CheapestPadOnOffer();
  if (!pad) co_return Fail("no pad is on offer");
  Ref<Platform> target = pad;
  co_await EarnFor(pad->initialCost);
  if (!failure_.empty()) co_return;
  if (!target) co_return Fail("the pad went away");
  co_await BuyAPad(target.Get());
}

}  // namespace lumora
