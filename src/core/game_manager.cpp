/*
 * Runs a scene's start-up and the bookkeeping around leaving and returning to the game. Start
 * launches Init, a routine that waits for the SDK and, in the zoo, for the world, then sets
 * isReady and starts the welcome-back and cross-promotion routines. Losing focus or changing scene
 * stores the leave date and enclosure stats if the zoo is active; regaining focus there has the
 * enclosures work out their offline gains. Two static flags outlast a single GameManager and tell
 * a trip between scenes from a real absence.
 */
#include "core/game_manager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "core/inventory_manager.h"
#include "core/loading_screen_manager.h"
#include "core/resource_type.h"
#include "core/sdk_initializer.h"
#include "localization/i18n.h"
#include "monetization/ads_manager.h"
#include "monetization/ui_monetization_manager.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/shared_state.h"
#include "platform/outside/ov_cross_promo.h"
#include "platform/store/stored_settings.h"
#include "player/player_mover.h"
#include "services/application_review_manager.h"
#include "services/enclosure_time_tools.h"
#include "services/notification_manager.h"
#include "tutorial/onboarding_manager.h"
#include "ui/audio_manager.h"
#include "ui/ui_manager.h"
#include "world/world_manager.h"
#include "zoo/enclos.h"

namespace lumora {

bool GameManager::wasPlayerConnected = false;
[[maybe_unused]] const bool gameManagerResets = SharedState::Register(&GameManager::ResetStatics);
// Cleared only when LoadScene leaves the zoo, and set again as soon as the application loses focus
// in any scene.
bool GameManager::focusLostSinceZooLeft = true;

namespace {
bool InZoo() { return ActiveScene().buildIndex() == static_cast<int>(SceneType::ZOO); }
}  // namespace

void GameManager::Start() { StartRoutine(Init()); }

UIManager* GameManager::getUiManager() const { return uIManager.Get(); }

Routine GameManager::Init() {
  I18N::TranslateAllText();
  if (AudioManager::instance) AudioManager::instance->Init();
  if (inventoryManager) inventoryManager->InitializeInventory();
  co_await WaitUntil([] { return SDKInitializer::isOrvaneSDKReady; });
  AdsManager::Init();

  if (InZoo()) {
    co_await WaitUntil([] { return WorldManager::instance && WorldManager::instance->initialized; });
    if (LoadingScreenManager::loaded) {
      if (uIManager) uIManager->FadeOutBlackScreen();
    } else {
      Ref<UIManager> ui = uIManager;
      // Subscribed before HideLoadingScreen is called, so a finish raised during that call still
      // fades the black screen out.
      LoadingScreenManager::onLoadingFinished.Add(
          [ui] {
            if (ui) ui->FadeOutBlackScreen();
          },
          this);
      if (loadingScreenManager) loadingScreenManager->HideLoadingScreen();
    }
  }

  isReady = true;

  if (NotificationManager::instance) notificationManager = NotificationManager::instance;
  if (notificationManager) {
    notificationManager->Init();
    notificationManager->CancelNotification();
  }
  if (applicationReviewManager) applicationReviewManager->Init();
  StartRoutine(ShowWelcomeBackPopup());
  if (Settings().HasKey(OnboardingManager::ONBOARDING_DONE_PPREF) && notificationManager)
    notificationManager->RequestNotificationsConsent();
  StartRoutine(ShowCrossPromote());
}

Routine GameManager::ShowWelcomeBackPopup() {
  if (wasPlayerConnected) co_return;  // no reward after a trip between scenes
  welcomeBackEnclos_.clear();
  if (WorldManager::instance)
    for (Enclos* e : WorldManager::instance->GetAllActiveEnclos()) welcomeBackEnclos_.emplace_back(e);
  // The wait predicate owns this copy, so it needs no access to the manager. An enclosure
  // destroyed meanwhile counts as done, and an empty list passes at once and ends at the zero sum
  // below.
  std::vector<Ref<Enclos>> enclos = welcomeBackEnclos_;
  auto allComputed = [enclos] {
    return std::all_of(enclos.begin(), enclos.end(), [](const Ref<Enclos>& e) { return !e || e->offlineEarningsDone; });
  };
  co_await WaitUntil(allComputed);

  int64_t sum = 0;
  for (const Ref<Enclos>& e : welcomeBackEnclos_)
    if (e) sum += e->offlineEarnings;
  if (sum <= 0) co_return;
  // The popup takes an int, so a sum of 3,000,000,000 is cut to 2,147,483,647. The bonus is
  // rounded up from the cut value and added in 64 bits, which lets the total be capped again
  // without overflowing.
  int offline = static_cast<int>(std::min<int64_t>(sum, INT_MAX));
  int64_t bonus = static_cast<int64_t>(std::ceil(static_cast<double>(offline) * WELCOME_BACK_BONUS));

  co_await WaitUntil([this] { return isReady; });
  if (uIMonetizationManager) {
    uIMonetizationManager->ShowWelcomeBackPopup(offline, static_cast<int>(std::min<int64_t>(offline + bonus, INT_MAX)),
                                                [self = Ref<GameManager>(this)](int ammount) {
                                                  if (self) self->ClaimAllGold(ammount);
                                                });
  }
}

// Every pile empties into the inventory in one save.
void GameManager::ClaimAllGold(int ammount) {
  // Held to the end of the function so that emptying the piles and crediting the gold belong to
  // the same move. The enclosures are those whose earnings were summed for the popup.
  auto move = Settings().BeginMove();
  for (const Ref<Enclos>& e : welcomeBackEnclos_)
    if (e) e->EmptyGolds();
  if (inventoryManager) inventoryManager->GainResource(ammount, ResourceType::GOLD);
}

Routine GameManager::ShowCrossPromote() {
  Ref<LoadingScreenManager> loading = loadingScreenManager;
  co_await WaitUntil([loading] { return !loading || !loading->isShown(); });
  if (!ovCrossPromo) co_return;
  // Still true after a scene change until focus is lost, so the promotion is not shown again on
  // arriving from another scene.
  if (wasPlayerConnected) {
    ovCrossPromo->Hide();
    co_return;
  }
  ovCrossPromo->Show();
  // Handlers left from an earlier showing go first, so one movement hides the view once.
  PlayerMover::onDisableCrossPromoWhenMoving.RemoveAll();
  Ref<OvCrossPromo> view = ovCrossPromo;
  PlayerMover::onDisableCrossPromoWhenMoving.Add(
      [view] {
        if (view) view->Hide();
        // Comes after Hide because it drops this very handler, and the captured view with it.
        PlayerMover::onDisableCrossPromoWhenMoving.RemoveAll();
      },
      this);
}

void GameManager::Update() {
  Input& input = Engine::Current().input();
  if (input.GetDebugKeyDown(Key::G) && inventoryManager) inventoryManager->GainResource(DEBUG_GOLD, ResourceType::GOLD);
  if (input.GetDebugKeyDown(Key::W) && inventoryManager) {
    for (ResourceType type : AllResourceTypes())
      if (type != ResourceType::GOLD && type != ResourceType::COW) inventoryManager->GainResource(1, type);
  }
  if (input.GetDebugKeyDown(Key::T) && OnboardingManager::instance) OnboardingManager::instance->NextStep();
  if (input.GetDebugKeyDown(Key::K))
    if (PlayerMover* mover = FindObjectOfType<PlayerMover>()) mover->ToggleCartMode();
}

void GameManager::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) {
    ResumeApplication();
  } else {
    LeaveApplication();
  }
}

void GameManager::LeaveApplication() {
  // Outside the zoo nothing is stored here; the date and stats written by LoadScene on the way out
  // of the zoo stand.
  if (InZoo()) PersistStatsForOfflineIncome();
  if (NotificationManager::instance) NotificationManager::instance->SendFoodNotification();
  wasPlayerConnected = false;
  focusLostSinceZooLeft = true;
}

void GameManager::ResumeApplication() {
  if (NotificationManager::instance) NotificationManager::instance->CancelNotification();
  if (InZoo())
    for (Enclos* e : ActiveScene().FindObjectsOfType<Enclos>())
      if (e->isActiveAndEnabled()) e->ManageOfflineGains(true);
}

void GameManager::LoadScene(int sceneIndex) {
  // Must precede the scene change, as the stats are read from the enclosures of the running zoo.
  if (InZoo()) PersistStatsForOfflineIncome();
  wasPlayerConnected = true;
  if (InZoo()) focusLostSinceZooLeft = false;
  if (NotificationManager::instance) NotificationManager::instance->StopAllRoutines();
  Engine::Current().scenes().LoadScene(sceneIndex);
}

void GameManager::PersistStatsForOfflineIncome() {
  auto move = Settings().BeginMove();
  PersistDateForProgression();
  PersistEnclosStats();
}

// The leave date never moves backwards: a clock set back for one run and then corrected would
// otherwise pay the whole difference as time away.
void GameManager::PersistDateForProgression() {
  int64_t now = Clock::NowTicks();
  std::optional<int64_t> stored = StoredLeaveDate();
  // With 1000 stored, a clock reading 400 keeps 1000, while a reading of 1500 replaces it.
  Settings().SetString(LAST_DATE_PPREF, std::to_string(stored && *stored > now ? *stored : now));
}

std::optional<int64_t> GameManager::StoredLeaveDate() {
  std::string stored = Settings().GetString(LAST_DATE_PPREF, "");
  int64_t then = 0;
  auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), then);
  // The whole text must be one number: an empty string, trailing characters as in "123x", or a
  // value too large for 64 bits all read as no date.
  if (stored.empty() || error != std::errc{} || end != stored.data() + stored.size()) return std::nullopt;
  if (then < EARLIEST_LEAVE_DATE_TICKS) {
    LogOnce("settings.range.LAST_DATE",
            fmt::format("the stored setting {} = {} is before the game existed; it reads as none", LAST_DATE_PPREF,
                        stored));
    return std::nullopt;
  }
  return then;
}

void GameManager::PersistEnclosStats() {
  if (!WorldManager::instance) return;
  for (Enclos* e : WorldManager::instance->GetAllActiveEnclos()) {
    // Covers only the active enclosures the world manager reports; each one's stats are persisted
    // before it is registered with the time tools.
    e->PersistStats();
    EnclosureTimeTools::RegisterEnclosure(*e);
  }
}

float GameManager::GetOfflineElapsedTime() {
  // A date that is not a date of this game reads as none; a clock set back before it as no
  // time away.
  int64_t now = Clock::NowTicks();
  std::optional<int64_t> then = StoredLeaveDate();
  if (!then || *then >= now) return 0.0f;
  // Subtracts in whole ticks and divides as doubles, keeping fractions of a second: a gap of two
  // and a half times TICKS_PER_SECOND gives 2.5.
  return static_cast<float>(static_cast<double>(now - *then) / static_cast<double>(Clock::TICKS_PER_SECOND));
}

}  // namespace lumora
